"""SVG to PNG through rsvg-convert (Debian librsvg2-bin), and the rules every art source follows.

The same SVG text rasterised by the same librsvg gives the same bytes, so generated pictures can be
committed and checked."""

import re
import subprocess
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
# What the sources may not use: text comes from the game's font, pictures are self-contained and flat.
FORBIDDEN_TAGS = ("text", "image", "filter", "foreignObject", "script", "style", "use")


class ArtError(Exception):
    """A source that breaks the art rules, or a rasteriser failure; the message names the file."""


def rasterize(svg_text, width, height):
    """The PNG bytes of `svg_text` drawn at `width` x `height` pixels."""
    try:
        done = subprocess.run(["rsvg-convert", "--width", str(width), "--height", str(height), "--format", "png"],
                              input=svg_text.encode("utf-8"), capture_output=True, check=False)
    except FileNotFoundError as e:
        raise ArtError("rsvg-convert is missing: install librsvg2-bin (tools/install-deps.sh)") from e
    if done.returncode != 0:
        raise ArtError("rsvg-convert failed: " + done.stderr.decode("utf-8", "replace").strip())
    return done.stdout


def local_tag(element):
    return element.tag.rsplit("}", 1)[-1]


def read_source(path):
    """(text, root element) of an SVG source after the rules are checked: integer width and height, a
    matching viewBox, no forbidden element, no reference outside the file."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        raise ArtError(f"{path}: not well-formed SVG ({e})") from e
    if local_tag(root) != "svg":
        raise ArtError(f"{path}: the root element must be <svg>")
    width, height = int_attribute(root, "width", path), int_attribute(root, "height", path)
    if root.get("viewBox", "").split() != ["0", "0", str(width), str(height)]:
        raise ArtError(f'{path}: needs viewBox="0 0 {width} {height}"')
    for element in root.iter():
        if local_tag(element) in FORBIDDEN_TAGS:
            raise ArtError(f"{path}: <{local_tag(element)}> is not allowed in art sources")
        for key, value in element.attrib.items():
            if key.endswith("href") and not value.startswith("#"):
                raise ArtError(f"{path}: {key}={value!r} points outside the file")
            if "url(" in value and not re.fullmatch(r"url\(#[^)]+\)", value.strip()):
                raise ArtError(f"{path}: {key}={value!r} points outside the file")
    return text, root


def int_attribute(root, name, path):
    value = root.get(name, "")
    if not value.isdigit() or int(value) <= 0:
        raise ArtError(f'{path}: the root needs {name}="N" in whole pixels, got {value!r}')
    return int(value)


def inner_markup(text):
    """What lies between the root <svg ...> tag and its closing tag."""
    start = re.search(r"<svg\b[^>]*>", text)
    end = text.rfind("</svg>")
    if not start or end < start.end():
        return ""
    return text[start.end():end]


def prefix_ids(markup, prefix):
    """`markup` with every id and every reference to one prefixed, so sources can share one document."""
    markup = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', markup)
    markup = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", markup)
    return re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', markup)
