"""Building blocks of the template generators (tools/gen-*.py): interface nodes and their components,
atlas descriptions, and the command line that writes the generated files or checks them."""
import json
import os

from artsources import drawn_by_gen_art, nine_sliced

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


# ---- nodes and components -------------------------------------------------------------------------------
def rect(name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5),
         components=None, children=None, active=True, layer="UI", rotation=None, scale=None, active_last=False):
    """An interface node. `active_last` writes an inactive node's flag after its rectangle (the order some
    generators' files have always had)."""
    n = {"name": name, "layer": layer}
    if not active and not active_last:
        n["active"] = False
    n["rectTransform"] = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                          "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if not active and active_last:
        n["active"] = False
    if rotation is not None or scale is not None:
        n["transform"] = {}
        if rotation is not None:
            n["transform"]["rotation"] = list(rotation)
        if scale is not None:
            n["transform"]["scale"] = list(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def stretch(name, components=None, children=None, active=True, **options):
    """A node that fills its parent; `options` go to rect()."""
    return rect(name, size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), components=components, children=children,
                active=active, **options)


def scene_node(name, layer, pos=None, children=None, components=None):
    """A node of the 3D school (no rectangle); `pos` is its local position."""
    n = {"name": name, "layer": layer}
    if pos is not None:
        n["transform"] = {"position": list(pos)}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def atlas_image(atlas, sprite, ray=True, color=None, fill=None, write_ray=False):
    """A picture of an atlas: filled (`fill` is the fill method) or, when its source has a border, sliced.
    The ray-cast flag is written only when off, unless `write_ray`."""
    fields = {"m_Atlas": "Atlas/" + atlas, "m_AtlasName": atlas, "m_SpriteName": sprite}
    if write_ray or not ray:
        fields["raycastTarget"] = ray
    if color:
        fields["color"] = color
    if fill is not None:
        fields.update({"type": 3, "fillMethod": fill, "fillAmount": 1})
    elif nine_sliced(atlas, sprite):
        fields["type"] = 1
    return {"type": "AtlasImage", "fields": fields}


def plain(color, ray=False):
    """A flat coloured graphic (a mask, or an invisible tap area)."""
    return {"type": "Image", "fields": {"color": color, "raycastTarget": ray}}


def text(value, size, color, align=4, wrap=False, ray=False, rich=None):
    """A text component; one line unless `wrap`; `rich` is written only when given."""
    fields = {"text": value, "fontSize": size, "color": color, "alignment": align,
              "horizontalOverflow": 0 if wrap else 1, "raycastTarget": ray}
    if rich is not None:
        fields["supportRichText"] = rich
    return {"type": "Text", "fields": fields}


# ---- atlases --------------------------------------------------------------------------------------------
def atlas_text(rects):
    """An atlas description from (name, x, y, width, height) in the order given."""
    lines = [f'  {{"name": {json.dumps(name, ensure_ascii=False)}, "rect": [{x}, {y}, {w}, {h}]}}'
             for name, x, y, w, h in rects]
    return '{"sprites": [\n' + ",\n".join(lines) + "\n]}\n"


def grid_atlas(names, cell=(128, 128), columns=8, size_of=None):
    """The sprites in cells of `cell`, `columns` to a row; `size_of(name)` gives a sprite's own size (the
    cell's by default)."""
    w, h = cell
    return atlas_text((name, (i % columns) * w, (i // columns) * h, *(size_of(name) if size_of else cell))
                      for i, name in enumerate(names))


def strip_atlas(sizes):
    """The sprites side by side in one row, from name -> (width, height) in that order."""
    rects, x = [], 0
    for name, (w, h) in sizes.items():
        rects.append((name, x, 0, w, h))
        x += w
    return atlas_text(rects)


# ---- the generated files --------------------------------------------------------------------------------
def dump(tree):
    return json.dumps(tree, ensure_ascii=False, indent=1) + "\n"


def with_atlas(files, atlas, text_of):
    """`files` (path -> text) and the atlas's description from `text_of()`, unless tools/gen-art.py draws
    that atlas from its sources. Call it after the templates are built: they name the sprites."""
    if not drawn_by_gen_art(atlas):
        files[os.path.join("Atlas", atlas + ".json")] = text_of()
    return files


def main(argv, files):
    """Writes `files` (path under assets/ -> text) under assets/, or under DIR with "--out DIR"; with
    "--check" writes nothing, names each file that differs and answers 1."""
    root = argv[argv.index("--out") + 1] if "--out" in argv else ASSETS
    if "--check" in argv:
        stale = [rel for rel, content in files.items() if read(os.path.join(root, rel)) != content]
        for rel in stale:
            print("out of date:", rel)
        return 1 if stale else 0
    for rel, content in files.items():
        write(os.path.join(root, rel), content)
    return 0


def read(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError:
        return None


def write(path, content):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)
