#!/usr/bin/env python3
"""Turns the text sources under art/ into the generated assets: runs every module tools/art/<name>.py that
has `outputs(root) -> {path relative to the repository root: bytes}` and writes what differs.
Usage: python3 tools/gen-art.py [--check] [repo-root]
   --check: write nothing; exit 1 naming each file that is missing or differs."""

import importlib
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(TOOLS, "art"))
svg = importlib.import_module("svg")


def art_modules():
    names = sorted(f[:-3] for f in os.listdir(os.path.join(TOOLS, "art")) if f.endswith(".py"))
    modules = [importlib.import_module(n) for n in names]
    return [m for m in modules if callable(getattr(m, "outputs", None))]


def generated(root):
    files = {}
    for module in art_modules():
        for path, data in module.outputs(root).items():
            path = path.replace(os.sep, "/")
            if path in files:
                raise svg.ArtError(f"{path} is written by two art modules")
            files[path] = data
    return files


def current(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = os.path.abspath(rest[0] if rest else os.path.join(TOOLS, ".."))
    try:
        files = generated(root)
    except svg.ArtError as e:
        print("gen-art:", e, file=sys.stderr)
        return 2
    stale = []
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        if current(path) == data:
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        print("wrote", rel)
    for rel in stale:
        print("out of date:", rel, "(run python3 tools/gen-art.py)")
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
