#!/usr/bin/env python3
# Writes assets/Atlas/<name>.json for every atlas that assets/manifest.json names ("Atlas$Sprite" under
# assets.sprites): the sprites laid out on a grid of one cell size per atlas, without a picture, so each
# draws as a placeholder carrying its name until a PNG and real rects replace the generated file.
"""Usage: python3 tools/gen-atlases.py [--check] [repo-root]
   --check: write nothing; exit 1 when a generated file is missing or differs."""

import json
import os
import sys

import templates
from artsources import drawn_by_gen_art

# Cell size in pixels per atlas (width, height); the rest use DEFAULT_CELL.
CELLS = {
    "TheatreIcon": (256, 160),
    "GameIcon": (256, 128),
    "SubjectPass": (256, 96),
    "CarLogo": (96, 96),
    "StaffHeadIcon": (128, 128),
}
DEFAULT_CELL = (128, 128)
COLUMNS = 8


def atlases_of(manifest):
    atlases = {}
    for entry in manifest["assets"]["sprites"]:
        atlas, _, sprite = entry["path"].partition("$")
        names = atlases.setdefault(atlas, [])
        if sprite not in names:
            names.append(sprite)
    return atlases


def atlas_text(name, sprites):
    return templates.grid_atlas(sorted(sprites), CELLS.get(name, DEFAULT_CELL), COLUMNS)


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    with open(os.path.join(root, "assets", "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    folder = os.path.join(root, "assets", "Atlas")
    stale = []
    for name, sprites in sorted(atlases_of(manifest).items()):
        if drawn_by_gen_art(name, root):
            continue
        path = os.path.join(folder, name + ".json")
        text = atlas_text(name, sprites)
        try:
            with open(path, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(folder, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, root))
    for path in stale:
        print("out of date:", os.path.relpath(path, root))
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
