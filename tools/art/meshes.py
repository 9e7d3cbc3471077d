#!/usr/bin/env python3
"""The school's 3D models: the map's ground, roads and buildings, every ornament at each of its five
levels and every car, built here from boxes, prisms and flat tiles and written as mesh files
(assets/**/*.mesh.json). tools/gen-school.py, which writes the model templates, asks this module for the
mesh renderers each template carries.

Run by tools/gen-art.py through outputs(root); "--out DIR" writes the files under DIR (paths below
assets/) instead, for the test that compares them with the committed ones.

Conventions the drawing relies on (engine/render/MeshDraw.h): y up, the school camera looks towards +z
tilted 45 degrees down, so faces towards -z and +y are the ones seen. Faces are drawn back to front by
their centres, so coplanar details are tiled into their face rather than laid over it, tall faces are cut
into rows, and everything flat on the ground goes into its own sorting band below the standing things."""
import math
import os
import sys

# The palette (art/README.md): base colours and their darker outlines.
BLUE, BLUE_DARK = "#3C7DD9", "#1E4F99"
GREEN, GREEN_DARK = "#3DBE6B", "#23864A"
ORANGE, ORANGE_DARK = "#F2923E", "#B9621C"
RED, RED_DARK = "#E8453C", "#A82A23"
YELLOW, YELLOW_DARK = "#FFC93C", "#C9931A"
CREAM, BROWN = "#FFF6E5", "#8B5A2B"
ROAD, GRASS, SKY, INK, WHITE = "#5B6470", "#8BCF5A", "#9ED8F5", "#4A3B2A", "#FFFFFF"
# Shades between them, for ground and materials.
GRASS_LIGHT, GRASS_DARK = "#9BD96A", "#74B94A"
PAVE, PAVE_DARK = "#D9D2C3", "#C4BCAA"
KERB, GLASS, TYRE, METAL = "#C9CED6", "#9ED8F5", "#3A3F47", "#AEB6C2"
ROOF_RED, WOOD = "#C8463E", "#B07A45"

# Sorting bands of the school (sortingOrder in layer "Default"): ground first, standing things last.
BAND_GRASS, BAND_GRASS_DETAIL = -40, -39
BAND_YARD, BAND_FIELD, BAND_FIELD_LINES = -35, -33, -32
BAND_ROAD, BAND_ROAD_LINES = -30, -29
BAND_STANDING = 0

# Tall faces are cut into rows no higher than this, so things in front of them sort in front.
ROW = 0.5


def num(v):
    r = round(v, 3)
    if r == 0:
        r = 0.0
    return int(r) if r == int(r) else r


class MeshBuilder:
    """Vertices shared by position, colours by value, faces oriented by an outward hint."""

    def __init__(self):
        self.colors, self.vertices, self.faces = [], [], []
        self._color_index, self._vertex_index = {}, {}

    def color(self, hex_color):
        if hex_color not in self._color_index:
            self._color_index[hex_color] = len(self.colors)
            self.colors.append(hex_color)
        return self._color_index[hex_color]

    def vertex(self, p):
        key = tuple(num(c) for c in p)
        if key not in self._vertex_index:
            self._vertex_index[key] = len(self.vertices)
            self.vertices.append(key)
        return self._vertex_index[key]

    def face(self, points, hex_color, outward):
        """A flat polygon whose right-hand normal is turned to agree with `outward`."""
        n = newell(points)
        if sum(a * b for a, b in zip(n, outward)) < 0:
            points = list(reversed(points))
        self.faces.append([self.color(hex_color)] + [self.vertex(p) for p in points])

    def is_empty(self):
        return not self.faces

    def to_json(self):
        lines = ['{"colors": [' + ", ".join('"%s"' % c for c in self.colors) + "],"]
        lines.append('"vertices": [')
        lines.append(",\n".join("[%s]" % ", ".join(str(c) for c in v) for v in self.vertices))
        lines.append("],")
        lines.append('"faces": [')
        lines.append(",\n".join("[%s]" % ", ".join(str(i) for i in f) for f in self.faces))
        lines.append("]}")
        return ("\n".join(lines) + "\n").encode()


def newell(points):
    n = [0.0, 0.0, 0.0]
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    return n


# ---- shapes ----

def ground_rect(m, x0, z0, x1, z1, color, y=0.0):
    m.face([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], color, (0, 1, 0))


def ground_poly(m, points, color, y=0.0):
    m.face([(x, y, z) for x, z in points], color, (0, 1, 0))


def front_wall(m, x0, x1, y0, y1, z, color, holes=(), outward=(0, 0, -1)):
    """A wall facing -z (or `outward`) cut into a grid along its holes' edges and ROW-high rows; the
    cells inside a hole (x0, x1, y0, y1, colour) take its colour, so nothing overlaps."""
    xs = sorted({x0, x1} | {h[0] for h in holes} | {h[1] for h in holes})
    ys = {y0, y1} | {h[2] for h in holes} | {h[3] for h in holes}
    rows = max(1, math.ceil((y1 - y0) / ROW - 1e-6))
    ys |= {y0 + (y1 - y0) * i / rows for i in range(rows + 1)}
    ys = sorted(ys)
    for ya, yb in zip(ys, ys[1:]):
        for xa, xb in zip(xs, xs[1:]):
            cx, cy = (xa + xb) / 2, (ya + yb) / 2
            c = color
            for h in holes:
                if h[0] <= cx <= h[1] and h[2] <= cy <= h[3]:
                    c = h[4]
            m.face([(xa, ya, z), (xa, yb, z), (xb, yb, z), (xb, ya, z)], c, outward)


def box(m, x0, y0, z0, x1, y1, z1, color, top=None, front=None, side=None, holes=()):
    """Five faces (no bottom); the front (-z) in rows with `holes`, the other sides in rows too."""
    top, front, side = top or color, front or color, side or color
    ground_rect(m, x0, z0, x1, z1, top, y1)
    front_wall(m, x0, x1, y0, y1, z0, front, holes)
    front_wall(m, x0, x1, y0, y1, z1, side, (), (0, 0, 1))
    for x, sign in ((x0, -1), (x1, 1)):
        rows = max(1, math.ceil((y1 - y0) / ROW - 1e-6))
        for i in range(rows):
            ya, yb = y0 + (y1 - y0) * i / rows, y0 + (y1 - y0) * (i + 1) / rows
            m.face([(x, ya, z0), (x, yb, z0), (x, yb, z1), (x, ya, z1)], side, (sign, 0, 0))


def gable_roof(m, x0, x1, z0, z1, y0, y1, color, gable=None, overhang=0.2):
    """A pitched roof along x: two slopes meeting at the ridge above the middle of z0..z1."""
    zm = (z0 + z1) / 2
    x0, x1, z0, z1 = x0 - overhang, x1 + overhang, z0 - overhang, z1 + overhang
    m.face([(x0, y0, z0), (x0, y1, zm), (x1, y1, zm), (x1, y0, z0)], color, (0, 1, -1))
    m.face([(x0, y0, z1), (x0, y1, zm), (x1, y1, zm), (x1, y0, z1)], color, (0, 1, 1))
    for x, sign in ((x0, -1), (x1, 1)):
        m.face([(x, y0, z0), (x, y1, zm), (x, y0, z1)], gable or color, (sign, 0, 0))


def prism(m, cx, cz, radius, y0, y1, color, sides=8, top=None, phase=None):
    """An upright n-sided prism (posts, trunks, wheels' hubs, canopies)."""
    phase = math.pi / sides if phase is None else phase
    ring = [(cx + radius * math.cos(phase + 2 * math.pi * i / sides),
             cz + radius * math.sin(phase + 2 * math.pi * i / sides)) for i in range(sides)]
    m.face([(x, y1, z) for x, z in ring], top or color, (0, 1, 0))
    for i in range(sides):
        (xa, za), (xb, zb) = ring[i], ring[(i + 1) % sides]
        out = ((xa + xb) / 2 - cx, 0, (za + zb) / 2 - cz)
        rows = max(1, math.ceil((y1 - y0) / ROW - 1e-6))
        for r in range(rows):
            ya, yb = y0 + (y1 - y0) * r / rows, y0 + (y1 - y0) * (r + 1) / rows
            m.face([(xa, ya, za), (xa, yb, za), (xb, yb, zb), (xb, ya, zb)], color, out)


def pyramid(m, cx, cz, radius, y0, y1, color, sides=8, phase=None):
    """An upright cone of n sides (traffic cones, tree tops, spires)."""
    phase = math.pi / sides if phase is None else phase
    ring = [(cx + radius * math.cos(phase + 2 * math.pi * i / sides),
             cz + radius * math.sin(phase + 2 * math.pi * i / sides)) for i in range(sides)]
    for i in range(sides):
        (xa, za), (xb, zb) = ring[i], ring[(i + 1) % sides]
        out = ((xa + xb) / 2 - cx, radius / max(y1 - y0, 1e-3), (za + zb) / 2 - cz)
        m.face([(xa, y0, za), (cx, y1, cz), (xb, y0, zb)], color, out)


def frustum(m, cx, cz, r0, r1, y0, y1, color, sides=8, top=None):
    """A tapered upright prism (cone bodies, lamp shades, tree crowns)."""
    phase = math.pi / sides
    ring = lambda r: [(cx + r * math.cos(phase + 2 * math.pi * i / sides),
                       cz + r * math.sin(phase + 2 * math.pi * i / sides)) for i in range(sides)]
    low, high = ring(r0), ring(r1)
    m.face([(x, y1, z) for x, z in high], top or color, (0, 1, 0))
    for i in range(sides):
        j = (i + 1) % sides
        out = ((low[i][0] + low[j][0]) / 2 - cx, (r0 - r1) / max(y1 - y0, 1e-3), (low[i][1] + low[j][1]) / 2 - cz)
        m.face([(low[i][0], y0, low[i][1]), (high[i][0], y1, high[i][1]), (high[j][0], y1, high[j][1]),
                (low[j][0], y0, low[j][1])], color, out)


def strip(m, a, b, width, color, y=0.0):
    """A flat band from a to b (x, z) of `width`."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    nx, nz = -dz / length * width / 2, dx / length * width / 2
    ground_poly(m, [(a[0] + nx, a[1] + nz), (b[0] + nx, b[1] + nz), (b[0] - nx, b[1] - nz),
                    (a[0] - nx, a[1] - nz)], color, y)


def disc(m, cx, cz, radius, color, sides=8, y=0.0):
    ground_poly(m, [(cx + radius * math.cos(math.pi / sides + 2 * math.pi * i / sides),
                     cz + radius * math.sin(math.pi / sides + 2 * math.pi * i / sides)) for i in range(sides)],
                color, y)


def dashes(m, a, b, width, dash, gap, color, y=0.0):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    t = gap / 2
    while t + dash <= length - gap / 2 + 1e-6:
        p = (a[0] + (b[0] - a[0]) * t / length, a[1] + (b[1] - a[1]) * t / length)
        q = (a[0] + (b[0] - a[0]) * (t + dash) / length, a[1] + (b[1] - a[1]) * (t + dash) / length)
        strip(m, p, q, width, color, y)
        t += dash + gap


def tree(m, x, z, height, crown, color=GREEN, trunk=BROWN, tiers=2):
    prism(m, x, z, 0.12 * crown, 0.0, height * 0.45, trunk, sides=6)
    for i in range(tiers):
        y0 = height * (0.35 + 0.28 * i)
        r = crown * (1.0 - 0.25 * i)
        frustum(m, x, z, r, r * 0.45, y0, y0 + height * 0.4, color if i % 2 == 0 else GREEN_DARK, sides=8)


def traffic_cone(m, x, z, size=1.0, band=True):
    frustum(m, x, z, 0.22 * size, 0.05 * size, 0.06 * size, 0.7 * size, ORANGE, sides=8)
    if band:
        frustum(m, x, z, 0.16 * size, 0.12 * size, 0.3 * size, 0.42 * size, WHITE, sides=8)
    box(m, x - 0.28 * size, 0.0, z - 0.28 * size, x + 0.28 * size, 0.06 * size, z + 0.28 * size, ORANGE_DARK)


# ---- the school map ----

# The cars' lesson loop (Car/Anim/CarLesson): the road the training cars drive, in order.
LESSON_LOOP = [(11, -4), (9, 2), (10, 10), (4, 14), (-10, 14), (-10, 6), (-6, 2), (-6, -2), (11, -4)]
ROAD_WIDTH = 2.2


def school_grass():
    m = MeshBuilder()
    # From just in front of the camera (whose near plane would cut a longer face away) to the horizon.
    ground_rect(m, -18, -36, 18, 40, GRASS)
    return m


def school_grass_detail():
    m = MeshBuilder()
    # Mown stripes beyond the fences and flower dots along them.
    for i, z in enumerate(range(-35, -17, 2)):
        ground_rect(m, -18, z, 18, z + 1, GRASS_LIGHT)
    for i, z in enumerate(range(25, 40, 2)):
        ground_rect(m, -18, z, 18, z + 1, GRASS_LIGHT)
    for i in range(12):
        x = -13 + i * 2.3
        disc(m, x, -9.6 if i % 2 else -9.9, 0.18, [YELLOW, WHITE, RED][i % 3], sides=6)
    # The theory house's and reception's footpaths.
    strip(m, (3, 0.6), (4, 8.6), 1.0, PAVE)
    return m


def school_roads():
    m = MeshBuilder()
    # The lesson loop with rounded joints.
    for a, b in zip(LESSON_LOOP, LESSON_LOOP[1:]):
        strip(m, a, b, ROAD_WIDTH, ROAD)
    for p in LESSON_LOOP[:-1]:
        disc(m, p[0], p[1], ROAD_WIDTH / 2, ROAD, sides=12)
    # The town's roads below and above the school, with their pavements.
    ground_rect(m, -18, -16.5, 18, -15.5, KERB)
    ground_rect(m, -18, -15.5, 18, -12, ROAD)
    ground_rect(m, -18, -12, 18, -11, KERB)
    ground_rect(m, -18, 18, 18, 19, KERB)
    ground_rect(m, -18, 19, 18, 22.5, ROAD)
    ground_rect(m, -18, 22.5, 18, 23.5, KERB)
    # The entrance from the lower road to the garage, and the garage's floor.
    ground_rect(m, 9.2, -11, 12.8, -5.4, ROAD)
    ground_rect(m, 8.2, -5.4, 14.0, -0.3, "#6B7480")
    return m


def school_road_lines():
    m = MeshBuilder()
    for a, b in zip(LESSON_LOOP, LESSON_LOOP[1:]):
        dashes(m, a, b, 0.12, 0.7, 0.6, YELLOW)
    for z in (-13.75, 20.75):
        dashes(m, (-18, z), (18, z), 0.14, 1.2, 0.9, WHITE)
    # A zebra crossing at the school's gate and the garage's parking bays.
    for i in range(6):
        ground_rect(m, -2.5 + i * 0.9, -15.3, -2.1 + i * 0.9, -12.2, WHITE)
    for x in (8.5, 13.7):
        ground_rect(m, x - 0.06, -5.2, x + 0.06, -0.5, WHITE)
    return m


def fence_run(m, x0, x1, z, gap=None):
    x = x0
    while x <= x1 + 1e-6:
        if not (gap and gap[0] < x < gap[1]):
            box(m, x - 0.08, 0, z - 0.08, x + 0.08, 0.75, z + 0.08, WHITE, top=KERB)
        x += 1.2
    segments = [(x0, x1)] if not gap else [(x0, gap[0]), (gap[1], x1)]
    for a, b in segments:
        for y in (0.3, 0.6):
            box(m, a, y - 0.05, z - 0.04, b, y + 0.05, z + 0.04, WHITE, top=KERB)


def reception(m):
    # The reception hall behind the desk: cream walls, blue roof slab with its sign, a glass door.
    x0, x1, z0, z1 = -4.0, 0.8, 2.0, 4.4
    box(m, x0, 0, z0, x1, 2.3, z1, CREAM, side=PAVE,
        holes=[(-3.5, -2.1, 0.9, 1.8, GLASS), (-1.7, -0.5, 0.0, 1.9, BLUE_DARK), (-0.2, 0.5, 0.9, 1.8, GLASS)])
    box(m, x0 - 0.25, 2.3, z0 - 0.3, x1 + 0.25, 2.6, z1 + 0.2, BLUE, front=BLUE_DARK)
    box(m, -2.8, 2.6, z0 + 0.2, -0.4, 3.2, z0 + 0.4, WHITE, holes=[(-2.6, -0.6, 2.75, 3.05, RED)])
    # An awning over the door.
    box(m, -2.0, 1.95, z0 - 0.6, -0.2, 2.05, z0, RED, front=RED_DARK)


def garage(m):
    # The carport behind the cars' parking place: posts, a flat roof and its name board; the cars
    # drive out through it. Low and shallow, so that from the camera its roof stays below the money
    # dropped at the point behind it.
    x0, x1, z0, z1, top = 8.6, 13.6, -3.6, -2.9, 1.85
    for x in (x0, x1):
        for z in (z0, z1):
            box(m, x - 0.12, 0, z - 0.12, x + 0.12, top, z + 0.12, METAL)
    box(m, x0 - 0.3, top, z0 - 0.3, x1 + 0.3, top + 0.25, z1 + 0.3, ORANGE, front=ORANGE_DARK)
    board = top + 0.25
    box(m, 9.8, board, z0 - 0.1, 12.4, board + 0.45, z0 + 0.1, WHITE,
        holes=[(10.0, 12.2, board + 0.1, board + 0.35, BLUE)])


def theory_plot(m):
    # The theory house's forecourt: a low stone kerb and its flag pole.
    box(m, 1.4, 0, 8.3, 6.6, 0.12, 8.5, PAVE_DARK)
    prism(m, 7.1, 8.4, 0.06, 0, 3.2, METAL, sides=6)
    box(m, 7.16, 2.5, 8.38, 7.9, 3.0, 8.42, RED)


def school_standing():
    m = MeshBuilder()
    reception(m)
    garage(m)
    theory_plot(m)
    fence_run(m, -14.4, 14.4, 17.4, gap=(-2.0, 2.0))
    fence_run(m, -14.4, 14.4, -10.4, gap=(-3.0, 3.0))
    # The gate's pillars and the bushes along the fence.
    for x in (-3.2, 3.2):
        box(m, x - 0.3, 0, -10.7, x + 0.3, 1.4, -10.1, RED, top=RED_DARK)
    for x in (-12.5, -8.0, 7.5, 12.5):
        frustum(m, x, 16.4, 0.7, 0.45, 0, 0.9, GREEN_DARK, sides=8, top=GREEN)
    for x in (-12.0, -7.0, 6.0):
        tree(m, x, 25.5, 3.4, 1.1)
        tree(m, x + 3.0, -19.5, 3.0, 1.0)
    # Town houses beyond the upper road.
    for i, (x, color) in enumerate(((-11, ORANGE), (-4, BLUE), (3, GREEN), (10, RED))):
        box(m, x - 2.2, 0, 27, x + 2.2, 2.6, 30, CREAM,
            holes=[(x - 1.6, x - 0.6, 1.1, 2.0, GLASS), (x - 0.3, x + 0.5, 0, 1.7, BROWN),
                   (x + 0.8, x + 1.8, 1.1, 2.0, GLASS)])
        gable_roof(m, x - 2.2, x + 2.2, 27, 30, 2.6, 3.8, color, gable=CREAM)
    return m


# ---- ornaments: five levels each, richer as they go up ----

def billboard(level):
    m = MeshBuilder()
    if level == 1:
        for x in (-1.1, 1.1):
            box(m, x - 0.08, 0, -0.08, x + 0.08, 1.6, 0.08, BROWN)
        box(m, -1.4, 0.9, -0.12, 1.4, 2.1, -0.02, CREAM, front=CREAM,
            holes=[(-1.1, 1.1, 1.55, 1.8, BLUE), (-1.1, 0.4, 1.15, 1.35, INK)])
    elif level == 2:
        box(m, -0.12, 0, -0.12, 0.12, 1.4, 0.12, METAL)
        box(m, -0.4, 0, -0.3, 0.4, 0.3, 0.3, METAL, top=KERB)
        box(m, -1.7, 1.3, -0.2, 1.7, 2.8, 0.1, WHITE, side=METAL,
            holes=[(-1.5, 1.5, 2.3, 2.6, BLUE), (-1.5, 0.2, 1.6, 2.0, GREEN), (0.5, 1.5, 1.6, 2.1, YELLOW)])
        for x in (-1.2, 1.2):  # the lights that make it a light box at night
            box(m, x - 0.05, 2.8, -0.5, x + 0.05, 2.9, 0.0, METAL)
            box(m, x - 0.2, 2.75, -0.6, x + 0.2, 2.85, -0.45, YELLOW)
    elif level == 3:
        for x in (-1.4, 1.4):
            box(m, x - 0.12, 0, -0.12, x + 0.12, 1.5, 0.12, METAL)
        box(m, -2.0, 1.4, -0.25, 2.0, 3.4, 0.1, INK, side=METAL,
            holes=[(-1.8, 1.8, 2.8, 3.2, BLUE), (-1.8, 1.8, 2.2, 2.6, GREEN), (-1.8, 1.8, 1.6, 2.0, ORANGE)])
        box(m, -2.1, 3.4, -0.3, 2.1, 3.55, 0.15, METAL)
        for x in (-1.5, 0, 1.5):
            box(m, x - 0.15, 3.55, -0.3, x + 0.15, 3.7, -0.1, YELLOW)
        for x in (-1.4, 1.4):
            box(m, x - 0.35, 0, -0.35, x + 0.35, 0.25, 0.35, METAL, top=KERB)
    elif level == 4:
        for x in (-1.8, 1.8):
            box(m, x - 0.18, 0, -0.18, x + 0.18, 1.8, 0.18, YELLOW_DARK, top=YELLOW)
        box(m, -2.5, 1.7, -0.3, 2.5, 4.0, 0.1, YELLOW, front=YELLOW_DARK,
            holes=[(-2.3, 2.3, 1.9, 3.8, "#24344D")])
        box(m, -2.1, 2.2, -0.34, 2.1, 3.5, -0.3, BLUE, holes=[(-1.7, 1.7, 2.6, 3.1, WHITE)])
        for x in (-1.8, 1.8):
            box(m, x - 0.4, 0, -0.4, x + 0.4, 0.3, 0.4, YELLOW_DARK, top=CREAM)
        for x in (-2.2, 0, 2.2):
            box(m, x - 0.12, 4.0, -0.25, x + 0.12, 4.2, 0.0, YELLOW)
    else:
        for x in (-2.4, 0, 2.4):
            box(m, x - 0.2, 0, -0.2, x + 0.2, 2.0, 0.2, METAL)
        box(m, -3.0, 1.9, -0.35, 3.0, 4.8, 0.1, "#24344D", side=METAL,
            holes=[(-2.7, 2.7, 3.8, 4.5, RED), (-2.7, 2.7, 3.0, 3.6, YELLOW), (-2.7, 2.7, 2.2, 2.8, BLUE)])
        for i in range(9):
            x = -2.8 + i * 0.7
            box(m, x - 0.1, 4.8, -0.3, x + 0.1, 5.0, -0.1, YELLOW)
        pyramid(m, 0, -0.1, 0.45, 5.0, 5.8, YELLOW, sides=5)
    return {"": m}


def desk(level):
    m = MeshBuilder()
    if level == 1:
        box(m, -0.9, 0, -0.35, 0.9, 0.75, 0.35, WOOD, top=BROWN)
    elif level == 2:
        box(m, -1.0, 0, -0.4, 1.0, 0.8, 0.4, CREAM, top=WHITE, holes=[(-0.9, 0.9, 0.55, 0.65, GREEN)])
        prism(m, 1.35, 0.0, 0.2, 0, 0.35, BROWN, sides=6)
        frustum(m, 1.35, 0.0, 0.32, 0.12, 0.35, 0.9, GREEN, sides=6)
    elif level == 3:
        box(m, -1.4, 0, -0.45, 1.4, 0.85, 0.45, WHITE, holes=[(-1.3, 1.3, 0.2, 0.45, BLUE)])
        box(m, -0.35, 0.85, 0.05, 0.35, 1.3, 0.12, INK, holes=[(-0.3, 0.3, 0.9, 1.25, SKY)])
        prism(m, 1.8, 0.0, 0.22, 0, 0.4, WHITE, sides=6)
        frustum(m, 1.8, 0.0, 0.35, 0.15, 0.4, 1.0, GREEN, sides=6)
    elif level == 4:
        box(m, -1.6, 0, -0.5, 1.6, 0.9, 0.5, CREAM, top=WHITE, holes=[(-1.6, 1.6, 0.78, 0.9, YELLOW)])
        box(m, -0.4, 0.9, 0.1, 0.4, 1.4, 0.16, INK, holes=[(-0.35, 0.35, 0.95, 1.35, SKY)])
        box(m, -0.35, 0, 0.8, 0.35, 0.5, 1.2, RED_DARK, top=RED)
        box(m, -0.35, 0.5, 1.1, 0.35, 1.1, 1.2, RED_DARK, top=RED)
        for x in (-2.1, 2.1):
            prism(m, x, 0.0, 0.2, 0, 0.45, YELLOW_DARK, sides=6)
            frustum(m, x, 0.0, 0.34, 0.1, 0.45, 1.2, GREEN, sides=6)
    else:
        frustum(m, 0, 0.2, 1.4, 1.25, 0, 0.9, WHITE, sides=10, top=CREAM)
        for x in (-1.15, 1.15):
            prism(m, x, 0.6, 0.08, 0.9, 2.6, METAL, sides=6)
        box(m, -1.5, 2.6, -0.5, 1.5, 2.8, 1.2, BLUE, front=BLUE_DARK)
        box(m, -1.2, 2.8, 0.3, 1.2, 3.3, 0.4, INK, holes=[(-1.1, 1.1, 2.9, 3.2, YELLOW)])
        for x in (-0.6, 0.6):
            box(m, x - 0.3, 0.9, 0.5, x + 0.3, 1.35, 0.56, INK, holes=[(x - 0.25, x + 0.25, 0.95, 1.3, SKY)])
        pyramid(m, 0, 0.4, 0.3, 3.3, 3.8, YELLOW, sides=5)
    return {"": m}


def ground(level):
    """The school's yard: tiles laid side by side in the yard band (never on top of one another)."""
    m = MeshBuilder()
    x0, x1, z0, z1 = -8.4, 8.4, -7.6, 3.0
    tile = {1: 2.1, 2: 1.4, 3: 16.8, 4: 1.05, 5: 1.4}[level]
    colours = {1: (PAVE, PAVE_DARK), 2: (CREAM, "#FFD8A8"), 3: ("#4E545E", "#4E545E"),
               4: ("#F4C7A1", CREAM), 5: ("#CFE8F7", "#A8D4F0")}[level]
    nx, nz = round((x1 - x0) / tile), max(1, round((z1 - z0) / tile))
    for i in range(nx):
        for j in range(nz):
            xa, xb = x0 + (x1 - x0) * i / nx, x0 + (x1 - x0) * (i + 1) / nx
            za, zb = z0 + (z1 - z0) * j / nz, z0 + (z1 - z0) * (j + 1) / nz
            c = colours[(i + j) % 2]
            if level == 5 and (i * 7 + j * 3) % 11 == 0:
                c = YELLOW
            if level == 4 and (i in (0, nx - 1) or j in (0, nz - 1)):
                c = RED
            ground_rect(m, xa, za, xb, zb, c)
    return {"": m}


def house(level):
    m = MeshBuilder()
    x0, x1, z0, z1 = -2.6, 2.6, 0.0, 2.6
    if level == 1:
        box(m, x0, 0, z0, x1, 2.2, z1, CREAM, side=PAVE,
            holes=[(-2.1, -1.1, 0.9, 1.7, GLASS), (-0.45, 0.45, 0, 1.7, BROWN), (1.1, 2.1, 0.9, 1.7, GLASS)])
        box(m, x0 - 0.2, 2.2, z0 - 0.2, x1 + 0.2, 2.45, z1 + 0.2, PAVE_DARK)
    elif level == 2:
        box(m, x0, 0, z0, x1, 2.3, z1, WHITE, side=CREAM,
            holes=[(-2.2, -0.8, 0.8, 1.9, GLASS), (-0.5, 0.5, 0, 1.8, GREEN_DARK), (0.8, 2.2, 0.8, 1.9, GLASS)])
        gable_roof(m, x0, x1, z0, z1, 2.3, 3.4, GREEN, gable=WHITE)
    elif level == 3:
        box(m, x0, 0, z0, x1, 1.8, z1, WHITE, side=KERB,
            holes=[(-2.3, -0.7, 0.6, 1.5, GLASS), (-0.5, 0.5, 0, 1.5, BLUE_DARK), (0.7, 2.3, 0.6, 1.5, GLASS)])
        box(m, x0 + 0.2, 1.8, z0 + 0.2, x1 - 0.2, 3.4, z1, BLUE, side=BLUE_DARK,
            holes=[(-2.2, 2.2, 2.1, 3.1, SKY)])
        box(m, x0, 3.4, z0, x1, 3.6, z1 + 0.1, WHITE)
    elif level == 4:
        box(m, x0 - 0.6, 0, z0 - 0.6, x1 + 0.6, 0.3, z1 + 0.3, PAVE_DARK, top=PAVE)
        box(m, x0, 0.3, z0, x1, 3.0, z1, CREAM, side=PAVE,
            holes=[(-2.2, -1.2, 1.0, 2.4, GLASS), (-0.6, 0.6, 0.3, 2.2, BROWN), (1.2, 2.2, 1.0, 2.4, GLASS)])
        for x in (-2.4, -1.0, 1.0, 2.4):
            prism(m, x, -0.35, 0.16, 0.3, 3.0, WHITE, sides=4, phase=math.pi / 4)
        box(m, x0 - 0.3, 3.0, z0 - 0.6, x1 + 0.3, 3.3, z1 + 0.2, YELLOW, front=YELLOW_DARK)
        gable_roof(m, x0, x1, z0 - 0.4, z1, 3.3, 4.2, RED, gable=CREAM, overhang=0.1)
    else:
        box(m, x0 - 0.6, 0, z0 - 0.6, x1 + 0.6, 0.3, z1 + 0.3, "#C9D6E8", top=WHITE)
        box(m, x0, 0.3, z0, x1, 2.6, z1, WHITE, side=KERB,
            holes=[(-2.4, -0.8, 0.7, 2.2, SKY), (-0.6, 0.6, 0.3, 2.1, BLUE_DARK), (0.8, 2.4, 0.7, 2.2, SKY)])
        frustum(m, 0, 1.3, 2.5, 1.3, 2.6, 3.8, BLUE, sides=10, top=SKY)
        frustum(m, 0, 1.3, 1.3, 0.4, 3.8, 4.4, BLUE_DARK, sides=10, top=SKY)
        prism(m, 0, 1.3, 0.06, 4.4, 5.2, METAL, sides=6)
        pyramid(m, 0, 1.3, 0.35, 5.2, 5.8, YELLOW, sides=5)
        for i in range(6):
            x = -2.3 + i * 0.92
            box(m, x - 0.08, 2.45, -0.06, x + 0.08, 2.6, 0.0, YELLOW)
        for i in range(8):  # the forecourt's light posts
            x = -3.0 + i * 6.0 / 7
            prism(m, x, -0.9, 0.05, 0, 0.7, METAL, sides=6)
            prism(m, x, -0.9, 0.11, 0.7, 0.85, YELLOW, sides=6, top=WHITE)
    return {"": m}


def lamp(level):
    m = MeshBuilder()
    if level == 1:
        prism(m, 0, 0, 0.08, 0, 3.0, METAL, sides=6)
        box(m, -0.05, 2.9, -0.05, 0.7, 3.0, 0.05, METAL)
        frustum(m, 0.7, 0, 0.2, 0.1, 2.75, 2.95, YELLOW, sides=6, top=METAL)
    elif level == 2:
        prism(m, 0, 0, 0.1, 0, 3.2, GREEN_DARK, sides=6)
        box(m, -0.8, 3.1, -0.05, 0.8, 3.2, 0.05, GREEN_DARK)
        for x in (-0.8, 0.8):
            frustum(m, x, 0, 0.24, 0.12, 2.9, 3.15, YELLOW, sides=6, top=GREEN)
    elif level == 3:
        prism(m, 0, 0, 0.1, 0, 3.4, WHITE, sides=8)
        for i in range(4):
            box(m, 0.1 * i, 3.4 - 0.1 * i, -0.05, 0.1 * i + 0.35, 3.5 - 0.1 * i, 0.05, WHITE)
        box(m, 0.3, 2.95, -0.15, 0.8, 3.1, 0.15, BLUE, front=BLUE_DARK)
        box(m, 0.35, 2.85, -0.1, 0.75, 2.95, 0.1, YELLOW)
        box(m, -0.2, 0, -0.2, 0.2, 0.3, 0.2, BLUE_DARK, top=BLUE)
    elif level == 4:
        box(m, -0.3, 0, -0.3, 0.3, 0.5, 0.3, YELLOW_DARK, top=YELLOW)
        prism(m, 0, 0, 0.14, 0.5, 3.2, INK, sides=8)
        for y in (1.2, 2.0, 2.8):
            frustum(m, 0, 0, 0.22, 0.22, y, y + 0.1, YELLOW_DARK, sides=8, top=YELLOW)
        frustum(m, 0, 0, 0.2, 0.35, 3.2, 3.7, YELLOW, sides=8, top=YELLOW)
        pyramid(m, 0, 0, 0.4, 3.7, 4.1, INK, sides=8)
    else:
        for i, y in enumerate((0, 1, 2, 3, 4)):
            r0, r1 = 0.8 - 0.1 * i, 0.7 - 0.1 * i
            frustum(m, 0, 0, r0, r1, y, y + 1, WHITE if i % 2 == 0 else RED, sides=10)
        frustum(m, 0, 0, 0.75, 0.75, 4.85, 5.0, INK, sides=10, top=METAL)
        box(m, -0.25, 0, -0.85, 0.25, 0.8, -0.75, BROWN)
        prism(m, 0, 0, 0.38, 5.0, 5.6, YELLOW, sides=10, top=WHITE)
        pyramid(m, 0, 0, 0.5, 5.6, 6.2, RED, sides=10)
    return {"": m}


def runway(level):
    """The training field inside the lesson loop: its pad, its painted lines, and from level 3 on the
    things standing on it."""
    pad, lines, standing = MeshBuilder(), MeshBuilder(), MeshBuilder()
    x0, x1, z0, z1 = -8.6, 1.2, -4.4, 0.6
    pad_color = {1: PAVE, 2: "#BFC5CE", 3: "#8C939E", 4: "#6B7380", 5: "#5C6D85"}[level]
    ground_rect(pad, x0, z0, x1, z1, pad_color)
    line = WHITE if level < 5 else YELLOW
    # Parking bays (subject two's reversing into a bay).
    bays = 2 if level == 1 else 3
    for i in range(bays + 1):
        x = -7.8 + i * 1.4
        ground_rect(lines, x - 0.06, -1.4, x + 0.06, 0.4, line)
    ground_rect(lines, -7.8, 0.3, -7.8 + bays * 1.4, 0.42, line)
    if level >= 2:
        # The S-bend and the kerb-side stop line.
        for i in range(8):
            a = math.pi * i / 8
            b = math.pi * (i + 1) / 8
            for r in (0.9, 1.9):
                p = (-1.6 + r * math.cos(a), -2.4 + r * math.sin(a) * 0.8)
                q = (-1.6 + r * math.cos(b), -2.4 + r * math.sin(b) * 0.8)
                strip(lines, p, q, 0.1, line)
        ground_rect(lines, -7.8, -3.9, -3.8, -3.78, YELLOW)
    if level >= 3:
        # A ramp for the hill start and a right-angle turn.
        ramp_x0, ramp_x1 = -3.4, -1.0
        standing.face([(ramp_x0, 0, 0.1), (-2.2, 0.5, 0.1), (ramp_x1, 0, 0.1)], ORANGE_DARK, (0, 0, 1))
        standing.face([(ramp_x0, 0, -0.9), (-2.2, 0.5, -0.9), (ramp_x1, 0, -0.9)], ORANGE_DARK, (0, 0, -1))
        standing.face([(ramp_x0, 0, -0.9), (ramp_x0, 0, 0.1), (-2.2, 0.5, 0.1), (-2.2, 0.5, -0.9)], ORANGE, (-1, 3, 0))
        standing.face([(ramp_x1, 0, -0.9), (ramp_x1, 0, 0.1), (-2.2, 0.5, 0.1), (-2.2, 0.5, -0.9)], ORANGE, (1, 3, 0))
        ground_rect(lines, -0.4, -4.0, -0.28, -1.4, line)
        ground_rect(lines, -0.4, -1.52, 0.9, -1.4, line)
    if level >= 4:
        # Monitoring posts at the corners, and coloured test zones.
        for x, z in ((x0 + 0.2, z1 - 0.2), (x1 - 0.2, z1 - 0.2), (x0 + 0.2, z0 + 0.2)):
            prism(standing, x, z, 0.07, 0, 2.2, METAL, sides=6)
            box(standing, x - 0.18, 2.05, z - 0.25, x + 0.18, 2.3, z + 0.05, INK, front=BLUE_DARK)
        ground_rect(lines, -7.8, -3.4, -5.8, -2.0, GREEN)
        ground_rect(lines, -5.6, -3.4, -3.8, -2.0, BLUE)
    if level >= 5:
        # The all-weather canopy over the bays.
        for x in (-8.2, -3.6):
            for z in (-1.6, 0.5):
                box(standing, x - 0.1, 0, z - 0.1, x + 0.1, 2.6, z + 0.1, WHITE)
        box(standing, -8.5, 2.6, -1.9, -3.3, 2.8, 0.7, SKY, front=BLUE)
        for i in range(6):
            x = -8.2 + i * 0.9
            box(standing, x - 0.08, 2.8, -1.95, x + 0.08, 2.9, -1.8, YELLOW)
    parts = {"field": (pad, BAND_FIELD), "lines": (lines, BAND_FIELD_LINES)}
    if not standing.is_empty():
        parts["standing"] = (standing, BAND_STANDING)
    return parts


def trafficecone(level):
    m = MeshBuilder()
    if level == 1:
        for x in (-0.9, 0, 0.9):
            traffic_cone(m, x, 0, band=False)
    elif level == 2:
        for i in range(5):
            traffic_cone(m, -1.6 + i * 0.8, 0.2 * (i % 2))
    elif level == 3:
        for i in range(5):
            traffic_cone(m, -2.0 + i * 1.0, 0.8)
        for i in range(3):
            x = -1.4 + i * 1.4
            box(m, x - 0.6, 0, -0.5, x + 0.6, 0.6, -0.1, RED if i % 2 == 0 else WHITE, top=KERB)
    elif level == 4:
        for i in range(6):
            traffic_cone(m, -2.0 + i * 0.8, 0.9)
        for x in (-1.6, 1.6):
            box(m, x - 0.15, 0, -0.45, x + 0.15, 0.9, -0.15, YELLOW_DARK, top=YELLOW)
        for i in range(6):
            x = -1.45 + i * 0.5
            box(m, x, 0.7, -0.35, x + 0.5, 0.82, -0.25, RED if i % 2 == 0 else WHITE)
    else:
        for i in range(5):
            traffic_cone(m, -2.0 + i * 1.0, 0.9, size=1.1)
            prism(m, -2.0 + i * 1.0, 0.9, 0.06, 0.77, 0.92, YELLOW, sides=6)
        for x in (-1.8, 1.8):
            box(m, x - 0.18, 0, -0.5, x + 0.18, 1.1, -0.14, BLUE_DARK, top=BLUE,
                holes=[(x - 0.1, x + 0.1, 0.8, 1.0, YELLOW)])
        for i in range(7):
            x = -1.62 + i * 0.463
            box(m, x, 0.8, -0.4, x + 0.463, 0.92, -0.28, YELLOW if i % 2 == 0 else INK)
    return {"": m}


def tree_ornament(level):
    m = MeshBuilder()
    if level == 1:
        tree(m, -0.6, 0, 1.3, 0.45, tiers=1)
        tree(m, 0.6, 0.4, 1.1, 0.4, tiers=1)
    elif level == 2:
        for i in range(3):
            tree(m, -0.3, -3.0 + i * 3.0, 2.6, 0.8)
    elif level == 3:
        box(m, -1.3, 0, -1.0, 1.3, 0.35, 1.0, BROWN, top=GRASS_DARK)
        for i in range(10):
            x = -1.05 + (i % 5) * 0.52
            z = -0.6 + (i // 5) * 0.9
            frustum(m, x, z, 0.16, 0.1, 0.35, 0.6, [RED, YELLOW, ORANGE, WHITE, "#E86AA6"][i % 5], sides=6)
        tree(m, -0.4, -3.2, 2.6, 0.85)
        tree(m, 0.2, 3.0, 2.8, 0.9)
    elif level == 4:
        m2 = m
        disc(m2, 0.2, 0.0, 1.3, "#5AA9E6", sides=10, y=0.04)
        for x, z, h in ((-1.2, 0.8, 1.2), (-0.7, 1.2, 0.8), (1.3, 0.9, 1.0)):
            frustum(m2, x, z, 0.5, 0.2, 0, h, METAL, sides=6, top=KERB)
        tree(m2, -0.5, -3.2, 3.0, 1.0, tiers=3)
        tree(m2, 0.3, 3.2, 3.2, 1.0, tiers=3)
        tree(m2, 1.2, -3.6, 2.4, 0.8, tiers=2)
        frustum(m2, 1.4, -1.6, 0.5, 0.35, 0, 0.6, GREEN_DARK, sides=8, top=GREEN)
    else:
        box(m, -1.5, 0, -1.5, 1.5, 0.3, 1.5, WHITE, top=GRASS_DARK)
        for i in range(12):
            a = 2 * math.pi * i / 12
            frustum(m, 1.15 * math.cos(a), 1.15 * math.sin(a), 0.14, 0.08, 0.3, 0.55,
                    [RED, YELLOW, "#E86AA6", WHITE][i % 4], sides=6)
        tree(m, 0, 0, 3.2, 0.9, tiers=3)
        for z in (-3.3, 3.3):
            tree(m, -0.2, z, 3.4, 1.1, tiers=3)
            prism(m, 0.9, z - 0.6, 0.05, 0, 1.4, METAL, sides=6)
            prism(m, 0.9, z - 0.6, 0.16, 1.4, 1.7, YELLOW, sides=6, top=WHITE)
    return {"": m}


ORNAMENTS = {"billboard": billboard, "desk": desk, "ground": ground, "house": house, "lamp": lamp,
             "runway": runway, "trafficecone": trafficecone, "tree": tree_ornament}
# Bands of the single-part ornaments: the yard lies under everything else.
ORNAMENT_BANDS = {"ground": BAND_YARD}


# ---- cars: side on to the camera (length along x), wheels towards it ----

def wheel(m, x, z, radius, width):
    """A wheel seen from the side: an octagonal tyre and its hub, both facing -z."""
    def ring(r, zz):
        return [(x + r * math.cos(math.pi / 8 + math.pi * i / 4), radius + r * math.sin(math.pi / 8 + math.pi * i / 4), zz)
                for i in range(8)]
    outer = ring(radius, z)
    m.face(outer, TYRE, (0, 0, -1))
    for i in range(8):
        a, b = outer[i], outer[(i + 1) % 8]
        out = ((a[0] + b[0]) / 2 - x, (a[1] + b[1]) / 2 - radius, 0)
        m.face([a, b, (b[0], b[1], z + width), (a[0], a[1], z + width)], TYRE, out)
    m.face(ring(radius * 0.5, z - 0.01), METAL, (0, 0, -1))


def car_body(m, length, width, ground, body_top, cabin, cabin_top, color, dark, roof=None, glass=GLASS, stripe=None):
    """Lower body box, a cabin trapezoid with windows, wheels in front of the body's lower edge."""
    hx, hz = length / 2, width / 2
    holes = [(-hx, hx, ground, ground + 0.1, dark)]
    if stripe:
        holes.append((-hx, hx, (ground + body_top) / 2 - 0.05, (ground + body_top) / 2 + 0.07, stripe))
    box(m, -hx, ground, -hz, hx, body_top, hz, color, side=dark, holes=holes)
    c0, c1, t0, t1 = cabin
    cz0, cz1 = -hz + 0.08, hz - 0.08
    side = [(c0, body_top), (c1, body_top), (t1, cabin_top), (t0, cabin_top)]
    for z, out in ((cz0, -1), (cz1, 1)):
        m.face([(x, y, z) for x, y in side], color, (0, 0, out))
    # The side windows: a band inside the cabin's side, tiled into it as two trapezoids.
    wy0, wy1 = body_top + 0.06, cabin_top - 0.06
    lerp = lambda a, b, y: a + (b - a) * (y - body_top) / (cabin_top - body_top)
    xa0, xb0 = lerp(c0, t0, wy0) + 0.08, lerp(c1, t1, wy0) - 0.08
    xa1, xb1 = lerp(c0, t0, wy1) + 0.08, lerp(c1, t1, wy1) - 0.08
    xm0, xm1 = (xa0 + xb0) / 2, (xa1 + xb1) / 2
    for (p, q, r, s) in (((xa0, wy0), (xm0 - 0.05, wy0), (xm1 - 0.05, wy1), (xa1, wy1)),
                         ((xm0 + 0.05, wy0), (xb0, wy0), (xb1, wy1), (xm1 + 0.05, wy1))):
        m.face([(p[0], p[1], cz0 - 0.02), (q[0], q[1], cz0 - 0.02), (r[0], r[1], cz0 - 0.02), (s[0], s[1], cz0 - 0.02)],
               glass, (0, 0, -1))
    # Windscreen, rear screen and roof.
    m.face([(c1, body_top, cz0), (c1, body_top, cz1), (t1, cabin_top, cz1), (t1, cabin_top, cz0)], glass, (1, 1, 0))
    m.face([(c0, body_top, cz0), (c0, body_top, cz1), (t0, cabin_top, cz1), (t0, cabin_top, cz0)], glass, (-1, 1, 0))
    ground_rect(m, t0, cz0, t1, cz1, roof or color, cabin_top)


def car(model):
    m = MeshBuilder()
    if model == 1001:  # the white manual coach car, its roof sign
        car_body(m, 2.4, 1.1, 0.22, 0.75, (-0.8, 0.55, -0.5, 0.25), 1.2, WHITE, KERB, stripe=GREEN)
        box(m, -0.3, 1.2, -0.2, 0.2, 1.42, 0.2, YELLOW, front=YELLOW_DARK)
    elif model == 1002:  # the blue automatic coach car
        car_body(m, 2.4, 1.1, 0.22, 0.75, (-0.8, 0.55, -0.5, 0.25), 1.2, BLUE, BLUE_DARK, stripe=WHITE)
        box(m, -0.3, 1.2, -0.2, 0.2, 1.42, 0.2, YELLOW, front=YELLOW_DARK)
    elif model == 1003:  # the family saloon, long boot
        car_body(m, 2.7, 1.15, 0.22, 0.72, (-0.75, 0.6, -0.45, 0.3), 1.15, RED, RED_DARK)
    elif model == 1004:  # the small city car, tall and short
        car_body(m, 1.8, 1.0, 0.2, 0.7, (-0.75, 0.45, -0.65, 0.2), 1.3, YELLOW, YELLOW_DARK, roof=WHITE)
    elif model == 1005:  # the off-roader: high, boxy, spare wheel and roof rack
        car_body(m, 2.5, 1.25, 0.35, 0.95, (-1.05, 0.75, -1.0, 0.45), 1.55, GREEN, GREEN_DARK)
        box(m, -0.95, 1.55, -0.45, 0.4, 1.63, 0.45, INK)
        box(m, -1.4, 0.5, -0.3, -1.25, 0.95, 0.3, TYRE)
    elif model == 1006:  # the grand tourer saloon: long, low, silver with a dark roof
        car_body(m, 2.9, 1.15, 0.2, 0.65, (-0.8, 0.7, -0.55, 0.25), 1.08, METAL, "#7D8694", roof=INK)
        box(m, 1.3, 0.65, -0.3, 1.45, 0.72, 0.3, YELLOW)
    elif model == 1007:  # the coach bus
        hx, hz = 2.3, 0.75
        holes = [(-2.1 + i * 0.62, -1.6 + i * 0.62, 1.0, 1.55, GLASS) for i in range(6)]
        holes.append((1.65, 2.1, 0.35, 1.55, GLASS))
        holes.append((-hx, hx, 0.25, 0.4, WHITE))
        box(m, -hx, 0.25, -hz, hx, 1.8, hz, BLUE, side=BLUE_DARK, top=WHITE, holes=holes)
        m.face([(hx, 0.9, -hz + 0.05), (hx, 1.6, -hz + 0.05), (hx, 1.6, hz - 0.05), (hx, 0.9, hz - 0.05)], GLASS, (1, 0, 0))
        for x in (-1.5, 1.4):
            wheel(m, x, -hz - 0.3, 0.3, 0.3)
        return m
    else:  # 1008, the sports car: very low, wedge, spoiler
        car_body(m, 2.6, 1.2, 0.16, 0.5, (-0.6, 0.5, -0.35, 0.1), 0.85, RED, RED_DARK, roof=INK, stripe=YELLOW)
        box(m, -1.3, 0.65, -0.5, -1.15, 0.72, 0.5, INK)
        for z in (-0.4, 0.35):
            box(m, -1.28, 0.5, z, -1.2, 0.65, z + 0.05, INK)
    length = {1001: 2.4, 1002: 2.4, 1003: 2.7, 1004: 1.8, 1005: 2.5, 1006: 2.9, 1008: 2.6}[model]
    width = {1001: 1.1, 1002: 1.1, 1003: 1.15, 1004: 1.0, 1005: 1.25, 1006: 1.15, 1008: 1.2}[model]
    radius = {1005: 0.34, 1004: 0.2, 1008: 0.2}.get(model, 0.23)
    for x in (-length / 2 + 0.5, length / 2 - 0.5):
        wheel(m, x, -width / 2 - 0.25, radius, 0.25)
    return m


# ---- what the model templates carry (tools/gen-school.py writes the templates and asks for these) ----

def mesh_renderer(mesh_path, order):
    fields = {"mesh": mesh_path}
    if order:
        fields["sortingOrder"] = order
    return {"type": "MeshRenderer", "fields": fields}


# The map's own objects: (node name, mesh name, band, builder).
SCHOOL_PARTS = [("grass", "school_grass", BAND_GRASS, school_grass),
                ("grassDetail", "school_grass_detail", BAND_GRASS_DETAIL, school_grass_detail),
                ("roads", "school_roads", BAND_ROAD, school_roads),
                ("roadLines", "school_road_lines", BAND_ROAD_LINES, school_road_lines),
                ("buildings", "school_standing", BAND_STANDING, school_standing)]


def school_nodes():
    """The children of the map's "#school" node, one mesh renderer each."""
    return [{"name": name, "layer": "Scene", "components": [mesh_renderer("Map/Mesh/" + mesh, band)]}
            for name, mesh, band, _ in SCHOOL_PARTS]


def ornament_meshes(kind, level):
    """Mesh path -> (mesh, band) of one ornament model; the first part is the root's own."""
    parts = ORNAMENTS[kind](level)
    out = {}
    for part, value in parts.items():
        mesh, band = value if isinstance(value, tuple) else (value, ORNAMENT_BANDS.get(kind, BAND_STANDING))
        out["Map/Mesh/Ornament/%s_%d%s" % (kind, level, "_" + part if part else "")] = (part, mesh, band)
    return out


def ornament_renderers(kind, level):
    """(the model root's components, its children) for the template of `kind` at `level`."""
    components, children = [], []
    for path, (part, _, band) in ornament_meshes(kind, level).items():
        if part:
            children.append({"name": part, "layer": "Scene", "components": [mesh_renderer(path, band)]})
        else:
            components.append(mesh_renderer(path, band))
    return components, children


def car_renderers(model_name):
    """The components a car model ("car_1001") adds to its animator."""
    return [mesh_renderer("Car/Mesh/" + model_name, BAND_STANDING)]


def outputs(root):
    """Every mesh file: path relative to the repository root -> bytes."""
    out = {}
    for _, name, _, build in SCHOOL_PARTS:
        out["assets/Map/Mesh/%s.mesh.json" % name] = build().to_json()
    for kind in ORNAMENTS:
        for level in range(1, 6):
            for path, (_, mesh, _) in ornament_meshes(kind, level).items():
                out["assets/%s.mesh.json" % path] = mesh.to_json()
    for model in range(1001, 1009):
        out["assets/Car/Mesh/car_%d.mesh.json" % model] = car(model).to_json()
    return out


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.normpath(os.path.join(here, "..", ".."))
    target, strip_assets = repo, False
    if len(argv) == 3 and argv[1] == "--out":
        target, strip_assets = argv[2], True
    elif len(argv) != 1:
        print("usage: meshes.py [--out DIR]", file=sys.stderr)
        return 2
    for rel, data in outputs(repo).items():
        if strip_assets:
            rel = os.path.relpath(rel, "assets")
        path = os.path.join(target, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
