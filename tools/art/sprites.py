"""Atlases and textures from SVG sources.

art/sprites/<Atlas>/<sprite>.svg -> assets/Atlas/<Atlas>.png + assets/Atlas/<Atlas>.json (every sprite
at its own pixel size, packed in shelves; rects from the picture's lower-left corner, as the atlas loader
reads them), and art/textures/<path>.svg -> assets/<path>.png."""

import json
import os
from concurrent.futures import ThreadPoolExecutor

import svg

PADDING = 2  # transparent pixels around each sprite, so no neighbour shows at a sprite's edge
MIN_ATLAS_WIDTH = 256


class Source:
    def __init__(self, name, path):
        self.name = name
        self.path = path
        self.text, root = svg.read_source(path)
        self.width = int(root.get("width"))
        self.height = int(root.get("height"))
        self.pivot = numbers(root.get("data-pivot", "0.5 0.5"), 2, path, "data-pivot")
        self.border = numbers(root.get("data-border", "0 0 0 0"), 4, path, "data-border")
        left, bottom, right, top = self.border
        if min(self.border) < 0 or left + right > self.width or bottom + top > self.height:
            raise svg.ArtError(f"{path}: data-border {self.border} does not fit a {self.width} x {self.height} sprite")
        self.x = self.y = 0  # place in the atlas, from its top-left corner


def numbers(text, count, path, attribute):
    try:
        values = [float(v) for v in text.split()]
    except ValueError:
        values = []
    if len(values) != count:
        raise svg.ArtError(f'{path}: {attribute}="{text}" needs {count} numbers')
    return [int(v) if v.is_integer() else v for v in values]


def next_power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def shelves(sources, width):
    """Places every source in shelves of `width`, tallest first; the height used."""
    x = y = shelf = 0
    for s in sorted(sources, key=lambda s: (-s.height, -s.width, s.name)):
        if x + s.width + 2 * PADDING > width:
            x, y, shelf = 0, y + shelf, 0
        s.x, s.y = x + PADDING, y + PADDING
        x += s.width + 2 * PADDING
        shelf = max(shelf, s.height + 2 * PADDING)
    return (y + shelf + 3) // 4 * 4


def pack(sources):
    """Places every source; (width, height) of the atlas, the power-of-two width of least area."""
    widest = max(s.width + 2 * PADDING for s in sources)
    widths = []
    width = max(MIN_ATLAS_WIDTH, next_power_of_two(widest))
    while width <= 4096:
        widths.append(width)
        width *= 2
    best = min(widths, key=lambda w: (w * shelves(sources, w), w))
    return best, shelves(sources, best)


def atlas_svg(sources, width, height):
    parts = [f'<svg xmlns="{svg.SVG_NS}" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">']
    for i, s in enumerate(sources):
        inner = svg.prefix_ids(svg.inner_markup(s.text), f"s{i}-")
        parts.append(f'<svg x="{s.x}" y="{s.y}" width="{s.width}" height="{s.height}" '
                     f'viewBox="0 0 {s.width} {s.height}" overflow="hidden">{inner}</svg>')
    parts.append("</svg>")
    return "\n".join(parts)


def atlas_json(name, sources, height):
    lines = []
    for s in sorted(sources, key=lambda s: s.name):
        entry = {"name": s.name, "rect": [s.x, height - s.y - s.height, s.width, s.height],
                 "pivot": s.pivot, "border": s.border}
        lines.append("  " + json.dumps(entry, ensure_ascii=False))
    return ('{"texture": ' + json.dumps("Atlas/" + name) + ',\n "sprites": [\n' + ",\n".join(lines) + "\n]}\n")


def build_atlas(root, name):
    folder = os.path.join(root, "art", "sprites", name)
    sources = [Source(f[:-4], os.path.join(folder, f)) for f in sorted(os.listdir(folder)) if f.endswith(".svg")]
    if not sources:
        raise svg.ArtError(f"{folder}: an atlas folder without any .svg")
    width, height = pack(sources)
    png = svg.rasterize(atlas_svg(sources, width, height), width, height)
    base = os.path.join("assets", "Atlas", name)
    return {base + ".png": png, base + ".json": atlas_json(name, sources, height).encode("utf-8")}


def build_texture(root, rel):
    text, element = svg.read_source(os.path.join(root, "art", "textures", rel))
    png = svg.rasterize(text, int(element.get("width")), int(element.get("height")))
    return {os.path.join("assets", rel[:-4] + ".png"): png}


def atlas_names(root):
    folder = os.path.join(root, "art", "sprites")
    if not os.path.isdir(folder):
        return []
    return sorted(d for d in os.listdir(folder) if os.path.isdir(os.path.join(folder, d)))


def texture_sources(root):
    folder = os.path.join(root, "art", "textures")
    found = []
    for here, _, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(here, f), folder) for f in files if f.endswith(".svg")]
    return sorted(found)


def outputs(root):
    jobs = [(build_atlas, name) for name in atlas_names(root)] + [(build_texture, rel) for rel in texture_sources(root)]
    result = {}
    with ThreadPoolExecutor(max_workers=4) as pool:
        for files in pool.map(lambda job: job[0](root, job[1]), jobs):
            result.update(files)
    return result
