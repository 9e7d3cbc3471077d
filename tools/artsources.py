"""Which atlases are drawn from SVG sources: their JSON and PNG are written by tools/gen-art.py alone, so
the template generators leave them out (they write placeholder atlases only for the rest)."""
import os
import re

REPO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def drawn_by_gen_art(atlas, repo=REPO):
    return os.path.isdir(os.path.join(repo, "art", "sprites", atlas))


def nine_sliced(atlas, sprite, repo=REPO):
    """Whether the sprite's source gives it a nine-slice border: images of it are then drawn sliced
    ("type": 1), so they stretch to any size with their corners kept."""
    path = os.path.join(repo, "art", "sprites", atlas, sprite + ".svg")
    if not os.path.isfile(path):
        return False
    with open(path, encoding="utf-8") as f:
        head = f.read(1024)
    match = re.search(r'data-border="([^"]*)"', head[:head.find(">") + 1])
    return bool(match) and any(float(v) > 0 for v in match.group(1).split())
