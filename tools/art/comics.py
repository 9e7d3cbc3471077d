"""The comic pages of the school's stories, composed from art/comics/<story>.json and shared SVG parts.

Each story has three pages; one source serves both the accident theatre book (its pages whole,
Textures/Theatre/theatre_<id>_<n>, 600 x 420) and the story movie (Textures/Movie/movie_<id>_<n>,
680 x 460, see movie_pictures). Scenes are laid out on 680 x 460; the book shows their middle.
A page: {"bg": name, "weather": "rain" or "night" (optional), "items": [{"p": part, "x", "y", ...}]}.
x, y place a part's foot point; "s" scales it, "flip" mirrors it; the other keys are the part's own."""

import json
import os

import svg

SCENE_W, SCENE_H = 680, 460
HORIZON = 250
MOVIE_SIZE, THEATRE_SIZE = (680, 460), (600, 420)  # the movie strip's pictures and the book's pages

COLOURS = {"blue": ("#3C7DD9", "#1E4F99"), "green": ("#3DBE6B", "#23864A"), "orange": ("#F2923E", "#B9621C"),
           "red": ("#E8453C", "#A82A23"), "yellow": ("#FFC93C", "#C9931A"), "white": ("#FFFFFF", "#8A94A3"),
           "grey": ("#5B6470", "#3A4049"), "black": ("#3A4049", "#23272E")}
SKIN, SKIN_DARK = "#FFD7B0", "#C98A5A"
INK = "#4A3B2A"


def option(item, key, known, default):
    """The item's `key`, one of `known`; a misspelt value names itself rather than failing deep inside."""
    value = item.get(key, default)
    if value not in known:
        raise svg.ArtError(f"{item.get('p')}: {key} {value!r} is none of {', '.join(sorted(known))}")
    return value


def line(**kw):
    return " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in kw.items())


def rect(x, y, w, h, fill, stroke=None, r=0, sw=4):
    edge = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{edge}/>'


def circle(x, y, r, fill, stroke=None, sw=4):
    edge = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"{edge}/>'


def path(d, fill="none", stroke=None, sw=4):
    edge = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{edge}/>'


# Backgrounds: each fills the whole scene.

def sky(top="#9ED8F5", low="#D7F0FB"):
    return ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{low}"/></linearGradient>'
            f'<rect x="0" y="0" width="{SCENE_W}" height="{HORIZON + 10}" fill="url(#sky)"/>')


def clouds():
    return "".join(circle(x, y, r, "#FFFFFF") for x, y, r in
                   ((90, 70, 26), (122, 62, 32), (154, 74, 22), (480, 96, 22), (508, 86, 28), (538, 98, 20)))


def road_band(top=HORIZON + 40, dashes=True):
    out = rect(0, HORIZON, SCENE_W, top - HORIZON, "#8BCF5A") + rect(0, top, SCENE_W, SCENE_H - top, "#5B6470")
    out += rect(0, top, SCENE_W, 6, "#C9CED6")
    if dashes:
        mid = (top + SCENE_H) // 2 + 20
        out += "".join(rect(x, mid, 60, 8, "#FFFFFF", r=3) for x in range(20, SCENE_W, 120))
    return out


def bg_road():
    trees = "".join(rect(x - 5, HORIZON - 10, 10, 30, "#8B5A2B") + circle(x, HORIZON - 26, 26, "#3DBE6B", "#23864A")
                    for x in (60, 250, 600))
    return sky() + clouds() + road_band() + trees


def bg_yard():
    building = (rect(440, 120, 210, 140, "#FFF6E5", "#8B5A2B", r=8) + rect(430, 104, 230, 26, "#E8453C", "#A82A23", r=8)
                + "".join(rect(x, 150, 40, 34, "#9ED8F5", "#1E4F99", r=4, sw=3) for x in (462, 522, 582))
                + rect(520, 200, 50, 60, "#F2923E", "#B9621C", r=4, sw=3))
    lines = "".join(path(f"M{x} 310 L{x - 30} 450", stroke="#FFC93C", sw=6) for x in (120, 300))
    return sky() + clouds() + building + road_band(HORIZON + 30, dashes=False) + lines + path("M120 310 L300 310", stroke="#FFC93C", sw=6)


def bg_street():
    blocks = ""
    for x, w, h, c in ((0, 130, 150, "#F2923E"), (140, 110, 190, "#3C7DD9"), (260, 150, 130, "#FFC93C"),
                       (420, 120, 200, "#3DBE6B"), (550, 130, 160, "#E8453C")):
        top = HORIZON + 20 - h
        blocks += rect(x + 4, top, w - 8, h, COLOURS_BY_BASE.get(c, c), None, r=6)
        blocks += "".join(rect(wx, wy, 22, 26, "#D7F0FB", r=3) for wx in range(x + 18, x + w - 26, 36)
                          for wy in range(top + 18, HORIZON - 10, 44))
    return sky() + blocks + road_band(HORIZON + 40)


COLOURS_BY_BASE = {"#F2923E": "#F7B57A", "#3C7DD9": "#86AEE8", "#FFC93C": "#FFDD85", "#3DBE6B": "#8AD9A5",
                   "#E8453C": "#F08B85"}


def bg_garage():
    out = rect(0, 0, SCENE_W, 320, "#FFF6E5") + rect(0, 320, SCENE_W, 140, "#8A94A3") + rect(0, 316, SCENE_W, 8, "#8B5A2B")
    out += rect(40, 60, 220, 130, "#C99A6B", "#8B5A2B", r=8)
    out += path("M80 90 L80 160 M120 86 L140 160 M180 100 L180 150", stroke="#5B6470", sw=8)
    out += circle(220, 110, 18, "none", "#5B6470", sw=7)
    out += rect(420, 40, 220, 200, "#5B6470", "#3A4049", r=10) + "".join(
        rect(430, y, 200, 10, "#8A94A3", r=3) for y in range(56, 230, 26))
    return out


def bg_ramp():
    out = sky() + clouds() + rect(0, HORIZON, SCENE_W, SCENE_H - HORIZON, "#8BCF5A")
    out += path("M0 460 L0 400 L260 400 L560 250 L680 250 L680 460 Z", fill="#5B6470")
    out += path("M0 400 L260 400 L560 250 L680 250", stroke="#C9CED6", sw=6)
    return out


def bg_water():
    out = bg_road()
    out += path("M120 350 Q340 320 560 350 Q620 400 540 440 Q340 470 140 440 Q60 400 120 350 Z", fill="#6FB6E8")
    return out + "".join(path(f"M{x} {y} q20 -8 40 0", stroke="#D7F0FB", sw=4) for x, y in
                         ((180, 380), (300, 360), (420, 400), (260, 420)))


BACKGROUNDS = {"road": bg_road, "yard": bg_yard, "street": bg_street, "garage": bg_garage, "ramp": bg_ramp,
               "water": bg_water}


def weather_rain():
    drops = "".join(path(f"M{x} {y} l-10 26", stroke="#D7F0FB", sw=4) for x in range(20, SCENE_W + 20, 52)
                    for y in range(10 + (x * 7) % 40, SCENE_H, 96))
    return rect(0, 0, SCENE_W, SCENE_H, "#1E4F99").replace("/>", ' opacity="0.25"/>') + drops


def weather_night():
    stars = "".join(circle(x, y, 3, "#FFF6E5") for x, y in ((80, 40), (210, 90), (330, 30), (450, 70), (610, 40)))
    return (rect(0, 0, SCENE_W, SCENE_H, "#1B2A4A").replace("/>", ' opacity="0.55"/>')
            + circle(560, 70, 30, "#FFF6E5") + circle(574, 60, 28, "#3A4A6A") + stars)


WEATHER = {"rain": weather_rain, "night": weather_night}


# Actors and props, drawn around their foot point (0, 0).

def part_car(item):
    fill, dark = COLOURS[option(item, "colour", COLOURS, "blue")]
    kind = option(item, "kind", ("car", "bus", "sport", "suv"), "car")
    if kind == "bus":
        body = rect(-160, -150, 320, 130, fill, dark, r=18) + "".join(
            rect(x, -134, 50, 44, "#BFE7FA", dark, r=6, sw=3) for x in (-140, -80, -20, 40)) + rect(100, -134, 44, 90, "#BFE7FA", dark, r=6, sw=3)
        wheels = (-100, 100)
    elif kind == "sport":
        body = (path("M-130 -20 L-130 -48 Q-60 -58 -30 -80 L50 -80 Q90 -58 130 -50 L130 -20 Z", fill, dark)
                + path("M-20 -74 L44 -74 Q66 -58 70 -54 L-40 -54 Z", "#BFE7FA", dark, 3))
        wheels = (-80, 84)
    elif kind == "suv":
        body = rect(-120, -70, 240, 52, fill, dark, r=12) + rect(-90, -118, 170, 54, fill, dark, r=12)
        body += rect(-76, -108, 64, 38, "#BFE7FA", dark, r=6, sw=3) + rect(0, -108, 64, 38, "#BFE7FA", dark, r=6, sw=3)
        wheels = (-72, 72)
    else:
        body = rect(-110, -62, 220, 44, fill, dark, r=14) + path("M-66 -60 L-44 -104 L50 -104 L76 -60 Z", fill, dark)
        body += path("M-54 -64 L-38 -96 L0 -96 L0 -64 Z", "#BFE7FA", dark, 3) + path("M8 -64 L8 -96 L44 -96 L62 -64 Z", "#BFE7FA", dark, 3)
        wheels = (-62, 64)
    driver = ""
    if item.get("driver"):
        x, y, r = {"bus": (122, -104, 12), "sport": (18, -62, 9)}.get(kind, (20, -76, 12))
        driver = circle(x, y, r, SKIN, SKIN_DARK, 3)
    lamp = circle(106 if kind != "bus" else 156, -44, 7, "#FFF6E5", "#C9931A", 3)
    beam = blink = ""
    if item.get("beam"):
        beam = path("M110 -44 L330 -100 L330 20 Z", fill="#FFF3B0").replace("/>", ' opacity="0.8"/>')
    if item.get("blink"):
        blink = circle(-112 if kind != "bus" else -160, -46, 9, "#F2923E", "#B9621C", 3)
    tyres = "".join(circle(x, -18, 24 if kind != "bus" else 28, "#3A4049", "#23272E") + circle(x, -18, 9, "#C9CED6")
                    for x in wheels)
    if item.get("flat"):
        tyres += path(f"M{wheels[1] - 30} -2 Q{wheels[1]} 8 {wheels[1] + 30} -2", fill="#3A4049", stroke="#23272E", sw=4)
    return beam + body + driver + lamp + blink + tyres


def person(item, shirt, trousers, hat):
    fill, dark = shirt
    arms = {"stand": "M-22 -78 L-30 -40 M22 -78 L30 -40", "scared": "M-22 -80 L-40 -120 M22 -80 L40 -120",
            "happy": "M-22 -80 L-44 -116 M22 -80 L44 -116", "point": "M-22 -78 L-30 -40 M22 -80 L64 -96",
            "shrug": "M-22 -78 L-46 -84 L-54 -100 M22 -78 L46 -84 L54 -100"}
    pose = option(item, "pose", arms, "stand")
    arms = arms[pose]
    out = path("M-12 -40 L-14 0 M12 -40 L14 0", stroke=trousers, sw=12)
    out += path(arms, stroke=dark, sw=15) + path(arms, stroke=fill, sw=9)
    out += rect(-24, -92, 48, 56, fill, dark, r=14)
    out += circle(0, -116, 22, SKIN, SKIN_DARK, 3)
    face = {"scared": circle(-7, -118, 3.5, INK) + circle(7, -118, 3.5, INK) + circle(0, -104, 5, INK),
            "happy": path("M-11 -120 q4 -5 8 0 M3 -120 q4 -5 8 0", stroke=INK, sw=3) + path("M-8 -108 Q0 -100 8 -108", stroke=INK, sw=3)}
    out += face.get(pose, circle(-7, -118, 3, INK) + circle(7, -118, 3, INK) + path("M-6 -106 Q0 -102 6 -106", stroke=INK, sw=3))
    return out + hat


def part_student(item):
    hair = path("M-22 -118 Q-20 -142 0 -140 Q22 -142 22 -118 Q10 -128 -22 -118 Z", "#6B4A2B")
    return person(item, COLOURS[option(item, "colour", COLOURS, "green")], "#1E4F99", hair)


def part_coach(item):
    cap = path("M-22 -122 Q0 -148 22 -122 Z", "#E8453C", "#A82A23", 3) + rect(0, -126, 30, 7, "#A82A23", r=3)
    return person(item, ("#FFFFFF", "#8A94A3"), "#3A4049", cap) + rect(-6, -88, 12, 26, "#E8453C", r=3)


def part_repairman(item):
    cap = path("M-22 -122 Q0 -148 22 -122 Z", "#3C7DD9", "#1E4F99", 3) + rect(-30, -126, 30, 7, "#1E4F99", r=3)
    wrench = path("M30 -40 L48 -62", stroke="#8A94A3", sw=7) + circle(50, -64, 8, "none", "#8A94A3", 5)
    return person(item, ("#F2923E", "#B9621C"), "#B9621C", cap) + wrench


def part_cone(item):
    return path("M-18 0 L-6 -50 L6 -50 L18 0 Z", "#F2923E", "#B9621C", 3) + rect(-11, -32, 22, 8, "#FFFFFF") + rect(-24, -6, 48, 8, "#B9621C", r=3)


def part_post(item):
    return rect(-10, -90, 20, 90, "#FFC93C", "#C9931A", r=6) + "".join(rect(-10, y, 20, 12, INK) for y in (-74, -44))


def part_sign(item):
    fill, dark = COLOURS[option(item, "colour", COLOURS, "blue")]
    marks = {"arrow": path("M-16 -126 L14 -126 M2 -138 L16 -126 L2 -114", stroke="#FFFFFF", sw=6),
            "stop": rect(-16, -130, 32, 8, "#FFFFFF", r=3),
            "turn": path("M-10 -112 L-10 -134 L12 -134 M4 -142 L12 -134 L4 -126", stroke="#FFFFFF", sw=6)}
    mark = marks[option(item, "mark", marks, "arrow")]
    return rect(-4, -100, 8, 100, "#8A94A3", "#5B6470", r=3, sw=2) + circle(0, -126, 28, fill, dark) + mark


def part_light(item):
    lit = option(item, "lit", ("red", "yellow", "green"), "red")
    out = rect(-4, -100, 8, 100, "#8A94A3", "#5B6470", r=3, sw=2) + rect(-18, -170, 36, 84, "#3A4049", "#23272E", r=10)
    for i, name in enumerate(("red", "yellow", "green")):
        out += circle(0, -156 + 28 * i, 10, COLOURS[name][0] if name == lit else "#5B6470")
    return out


def part_smoke(item):
    return "".join(circle(x, y, r, "#C9CED6", "#8A94A3", 3) for x, y, r in ((0, -20, 20), (22, -44, 24), (-6, -70, 18), (18, -92, 14)))


def part_stars(item):
    def star(x, y, r):
        pts = " ".join(f"{x + (r if k % 2 == 0 else r * 0.45) * c:.1f},{y + (r if k % 2 == 0 else r * 0.45) * s:.1f}"
                       for k, (c, s) in enumerate(STAR_DIRS))
        return f'<polygon points="{pts}" fill="#FFC93C" stroke="#C9931A" stroke-width="3" stroke-linejoin="round"/>'
    return star(-30, -10, 16) + star(0, -28, 20) + star(32, -8, 14)


STAR_DIRS = ((0.0, -1.0), (0.588, -0.809), (0.951, -0.309), (0.951, 0.309), (0.588, 0.809), (0.0, 1.0),
             (-0.588, 0.809), (-0.951, 0.309), (-0.951, -0.309), (-0.588, -0.809))


def part_crash(item):
    pts = "0,-60 14,-26 48,-40 28,-10 60,4 24,14 32,48 4,24 -20,52 -22,18 -58,20 -30,-4 -50,-34 -14,-24"
    return (f'<polygon points="{pts}" fill="#FFC93C" stroke="#E8453C" stroke-width="4" stroke-linejoin="round"/>'
            + circle(0, 0, 12, "#FFFFFF"))


def part_alert(item):
    return rect(-7, -50, 14, 34, "#E8453C", "#A82A23", r=6, sw=3) + circle(0, -4, 7, "#E8453C", "#A82A23", 3)


def part_sweat(item):
    return "".join(path(f"M{x} {y} q-8 12 0 16 q8 -4 0 -16 Z", "#9ED8F5", "#1E4F99", 2) for x, y in ((0, -20), (16, -4)))


def part_speed(item):
    return "".join(path(f"M0 {y} L{-w} {y}", stroke="#FFFFFF", sw=6) for y, w in ((-20, 70), (-50, 100), (-80, 60)))


def part_wall(item):
    w = item.get("w", 60)
    return rect(-w // 2, -160, w, 160, "#C99A6B", "#8B5A2B", r=4) + "".join(
        path(f"M{-w // 2} {y} L{w // 2} {y}", stroke="#8B5A2B", sw=3) for y in range(-130, 0, 30))


def part_splash(item):
    return "".join(path(f"M{x} 0 Q{x * 1.4:.0f} {-h} {x * 2:.0f} {-h // 2}", stroke="#6FB6E8", sw=8) for x, h in
                   ((-30, 70), (-12, 100), (12, 100), (30, 70)))


def part_tick(item):
    return circle(0, -30, 30, "#3DBE6B", "#23864A") + path("M-14 -30 L-4 -18 L16 -42", stroke="#FFFFFF", sw=7)


def part_heart(item):
    return path("M0 -8 C-40 -36 -20 -64 0 -46 C20 -64 40 -36 0 -8 Z", "#E8453C", "#A82A23", 3)


PARTS = {"car": part_car, "student": part_student, "coach": part_coach, "repairman": part_repairman,
         "cone": part_cone, "post": part_post, "sign": part_sign, "light": part_light, "smoke": part_smoke,
         "stars": part_stars, "crash": part_crash, "alert": part_alert, "sweat": part_sweat, "speed": part_speed,
         "wall": part_wall, "splash": part_splash, "tick": part_tick, "heart": part_heart}


def drawn(name, item, where):
    try:
        return PARTS[name](item)
    except svg.ArtError as e:
        raise svg.ArtError(f"{where}: {e}") from e


def place(item, where):
    name = item.get("p")
    if name not in PARTS:
        raise svg.ArtError(f"{where}: unknown part {name!r} (known: {', '.join(sorted(PARTS))})")
    s = item.get("s", 1)
    mirror = -s if item.get("flip") else s
    return (f'<g transform="translate({item.get("x", 0)} {item.get("y", 0)}) rotate({item.get("rot", 0)}) '
            f'scale({mirror} {s})">{drawn(name, item, where)}</g>')


def scenery_markup(page, where):
    """The page's background, darkened at night."""
    if page.get("bg") not in BACKGROUNDS:
        raise svg.ArtError(f"{where}: unknown background {page.get('bg')!r} (known: {', '.join(sorted(BACKGROUNDS))})")
    weather = page.get("weather")
    if weather and weather not in WEATHER:
        raise svg.ArtError(f"{where}: unknown weather {weather!r} (known: {', '.join(sorted(WEATHER))})")
    # Night darkens the scenery but leaves the actors and their lights bright.
    return BACKGROUNDS[page["bg"]]() + (WEATHER["night"]() if weather == "night" else "")


def actors_markup(page, where):
    """The page's actors and props, with the rain that falls over everything."""
    items = "".join(place(item, where) for item in page.get("items", []))
    return items + (WEATHER["rain"]() if page.get("weather") == "rain" else "")


def page_svg(markup, width, height, framed=True):
    """The scene at `width` x `height`: its middle at that proportion, clipped to a comic panel and framed
    (an unframed layer keeps inside the frame, to lie over a framed one)."""
    view_w = SCENE_H * width / height
    x0 = (SCENE_W - view_w) / 2
    inset = 0 if framed else 6
    frame = (f'<rect x="{x0 + 3:.2f}" y="3" width="{view_w - 6:.2f}" height="{SCENE_H - 6}" rx="14" '
             f'fill="none" stroke="{INK}" stroke-width="6"/>') if framed else ""
    return (f'<svg xmlns="{svg.SVG_NS}" width="{width}" height="{height}" viewBox="{x0:.2f} 0 {view_w:.2f} {SCENE_H}">'
            f'<clipPath id="page"><rect x="{x0 + inset:.2f}" y="{inset}" width="{view_w - 2 * inset:.2f}" '
            f'height="{SCENE_H - 2 * inset}" rx="{14 - inset // 2}"/></clipPath>'
            f'<g clip-path="url(#page)">{markup}</g>{frame}</svg>')


def theatre_pages(pages, where):
    """The book shows every page whole."""
    return [(f"Textures/Theatre/theatre_{{id}}_{n}", scenery_markup(page, f"{where} page {n}")
             + actors_markup(page, f"{where} page {n}"), True) for n, page in enumerate(pages, 1)]


def movie_pictures(pages, where):
    """The movie plays two strips: the first lays picture 2 over picture 1 as both fly in, the second
    shows picture 3. So picture 1 is the mishap's scenery, picture 2 its actors on a clear ground, and
    picture 3 the last page whole."""
    if len(pages) != 3:
        raise svg.ArtError(f"{where}: a story has three pages, found {len(pages)}")
    mishap, end = pages[1], pages[2]
    return [("Textures/Movie/movie_{id}_1", scenery_markup(mishap, f"{where} page 2"), True),
            ("Textures/Movie/movie_{id}_2", actors_markup(mishap, f"{where} page 2"), False),
            ("Textures/Movie/movie_{id}_3", scenery_markup(end, f"{where} page 3") + actors_markup(end, f"{where} page 3"), True)]


def story_sources(root):
    folder = os.path.join(root, "art", "comics")
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".json"))


def story_outputs(source):
    story = os.path.basename(source)[:-5]
    with open(source, encoding="utf-8") as f:
        pages = json.load(f)["pages"]
    result = {}
    for size, pictures in ((THEATRE_SIZE, theatre_pages(pages, source)), (MOVIE_SIZE, movie_pictures(pages, source))):
        for pattern, markup, framed in pictures:
            result[os.path.join("assets", pattern.format(id=story) + ".png")] = svg.rasterize(
                page_svg(markup, *size, framed), *size)
    return result


def outputs(root):
    result = {}
    for source in story_sources(root):
        result.update(story_outputs(source))
    return result
