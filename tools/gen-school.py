#!/usr/bin/env python3
"""Writes the school's scene content from the layout below: the nodes of the first scene under
"App/Scene", the map with its anchors, the ornament models by level, the drop items, the car holder and
the car models with their lesson clips, the holders of students, teachers and staff, the skeletal
figures and the effects. Run it from the repository root after changing the layout; a test checks that
the tables and these files agree, and that the files are what the script writes now. "--out DIR" writes
the files under DIR instead, "--check" only names those that differ."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "art"))
import meshes  # noqa: E402  the models' mesh renderers (tools/art/meshes.py writes the meshes)
import figures  # noqa: E402  the figures' scene templates
import effects  # noqa: E402  the effects' particles (tools/effects.py)
import templates  # noqa: E402
from templates import ASSETS as ROOT, dump  # noqa: E402

LAYER = "Scene"  # the actors' layer; its name is also a sorting layer
FILES = {}  # path under assets/ -> text, filled by write()


def write(rel, data):
    FILES[rel] = dump(data)


def node(name, pos=None, children=None, components=None, layer=LAYER):
    return templates.scene_node(name, layer, pos, children, components)


def table(name):
    with open(os.path.join(ROOT, "Cfg", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


# The layout, in world units (x to the right, z away from the camera); the view is about 27 wide.
ANCHORS = {"desk": (3, 0, 1), "house": (4, 0, 9), "ground": (0, 0, 5), "runway": (0, 0, 12),
           "trafficecone": (-6, 0, 11), "tree": (-11, 0, 0), "lamp": (11, 0, 6), "billboard": (-4, 0, -9)}
EXAM = (4, 3, 9)
DROP_POINTS = [(0, 0, 3), (10, 0, 0), (6, 0, 12), (-5, 0, 15), (-9, 0, 8)]
PASS_POINTS = {"Sub2Pass": (5, 0, 12), "Sub3Pass": (-8, 0, 8)}
WAIT_QUEUE = [(2, 0, 0), (-6, 0, 0), (-6, 0, -6)]  # head, corner (toward -x), born point (toward -z)
NOT_SUIT_POINT = (-9, 0, -1)
SUB1_PATH = [(4, 0, 2), (4, 0, 6)]
SUB23_PATH = [(6, 0, 8), (8, 0, 4), (8, 0, 2)]  # the last point is where teacher and student meet the car
TEACHER_LIMIT = [(5, 0, -8), (11, 0, -3)]
TEACHER_BACK = (9, 0, -2)
GARAGE = (11, 0, -4)
PICK_UP = (9, 0, 2)
# The lesson's road: each phase state drives from one point to the next.
ROAD = {"part2_start": [PICK_UP, (10, 0, 10)], "part2_end": [(10, 0, 10), (4, 0, 14)],
        "part3": [(4, 0, 14), (-10, 0, 14)], "part4_start": [(-10, 0, 14), (-10, 0, 6)],
        "part4_end": [(-10, 0, 6), (-6, 0, 2)], "part5": [(-6, 0, 2), (-6, 0, -2), GARAGE]}
SECONDS = {"part1": 3.0, "part2_start": 3.0, "part2_end": 2.0, "part2_FAIL": 1.5, "part3": 4.0,
           "part3_FAIL": 1.5, "part4_start": 3.0, "part4_end": 2.0, "part4_FAIL": 1.5, "part5": 3.0}


def curve_clip(name, points, length, loop=False):
    keys = lambda axis: [{"time": length * i / (len(points) - 1), "value": p[axis]} for i, p in enumerate(points)]
    return {"name": name, "length": length, "loop": loop,
            "curves": [{"path": "", "property": "localPosition.x", "curve": {"keys": keys(0)}},
                       {"path": "", "property": "localPosition.z", "curve": {"keys": keys(2)}}]}


def car_controller():
    clips = [curve_clip("part1", [GARAGE, PICK_UP], SECONDS["part1"])]
    for state, pts in ROAD.items():
        clips.append(curve_clip(state, pts, SECONDS[state]))
    # A failing phase stops where the phase began, rocking a little: the clip's end is its last frame.
    starts = {2: ROAD["part2_start"][0], 3: ROAD["part3"][0], 4: ROAD["part4_start"][0]}
    for p, at in starts.items():
        wobble = [at, (at[0] + 0.4, 0, at[2] + 0.2), at]
        clips.append(curve_clip("part%d_FAIL" % p, wobble, SECONDS["part%d_FAIL" % p]))
    return {"name": "CarLesson", "defaultState": "part1", "clips": clips}


# Pictures in the world come from the Effect atlas; they stand up facing the school camera (tilted 45
# degrees) or lie on the ground. At 40 pixels a unit a 96-pixel coin is about 70 pixels on screen.
EFFECT_ATLAS = "Effect"
FACING_CAMERA = (45, 0, 0)
LYING_FLAT = (90, 0, 0)


def world_picture(sprite, pos, rotation, pixels_per_unit=40):
    return {"name": "picture", "layer": LAYER, "transform": {"position": list(pos), "rotation": list(rotation)},
            "components": [{"type": "SpriteRenderer", "fields": {"pixelsPerUnit": pixels_per_unit}},
                           {"type": "AtlasRenderer", "fields": {"m_Atlas": "Atlas/" + EFFECT_ATLAS, "m_SpriteName": sprite}}]}


def effect(name, seconds, loop):
    timing = {"startDelay": 0, "startLifetime": seconds, "duration": seconds, "loop": loop}
    fields = dict({"sortingLayerName": LAYER, "sortingOrder": 10}, **effects.particle_fields(name, timing))
    particles = {"name": "particles", "layer": LAYER, "components": [{"type": "ParticleSystem", "fields": fields}]}
    if name in effects.ORIGIN:
        particles["transform"] = {"position": list(effects.ORIGIN[name])}
    return {"name": name, "components": [{"type": "ParticlePoolService", "fields": {
        "PreAllocateSize": 2, "IncreaseAllocateSize": 2, "IsLoop": loop}}], "children": [particles]}


def figure(path):
    """The figure's scene template; it and the figure's bones, pictures and animations (.ske.json) are
    made by tools/art/figures.py."""
    write(path + ".json", figures.scene_template(path))


def scene_tree():
    drop = node("DropPoint", children=[node(str(i + 1), p, components=[{"type": "DropPoint"}])
                                       for i, p in enumerate(DROP_POINTS)])
    passes = node("SubjectPassPoint", children=[node(n, p) for n, p in PASS_POINTS.items()])
    assist = node("AssistPoints", children=[node("GroundhogStandbyPoint", (-11, 0, -8)),
                                            node("DropPiePoint", (11, 0, -8))])
    limit = node("TeacherLimit", children=[node("1", TEACHER_LIMIT[0]), node("2", TEACHER_LIMIT[1]),
                                           node("BackPoint", TEACHER_BACK)])
    map_root = node("MapRoot", children=[node("SchoolCenter", children=[limit])])
    wait = [node(str(i + 1), p) for i, p in enumerate(WAIT_QUEUE)] + [node("NotSuitPoint", NOT_SUIT_POINT)]
    reception = node("ReceptionCenter", children=[node("WaitQueue", children=wait)])
    sub1 = node("Subject1Center", children=[node("EnterQueue", children=[node(str(i + 1), p) for i, p in enumerate(SUB1_PATH)])])
    sub23 = node("Subject23Center", children=[node("EnterQueue", children=[node(str(i + 1), p) for i, p in enumerate(SUB23_PATH)])])
    guest = node("GuestCenter", (-11, 0, 12), children=[node("GuestPoint", children=[node("1", children=[
        node("door", (0, 0, 0)), node("man_start", (0.5, 0, -0.5)), node("man_end", (1.5, 0, -1.5))])])])
    # The school camera draws every layer but the interface (5) and the model viewers' "Exhibition" (10).
    camera = {"name": "Camera", "transform": {"position": [0, 20, -20], "rotation": [45, 0, 0]},
              "components": [{"type": "Camera", "fields": {"orthographic": True, "orthographicSize": 24.054,
                                                           "depth": 0, "cullingMask": -1057}},
                             {"type": "UIOrthoCamera"}]}
    return {"name": "Scene", "layer": LAYER, "children": [camera, drop, passes, assist, map_root, reception, sub1,
                                                          sub23, node("CarCenter"), guest]}


def main():
    ornaments = table("Ornament")
    roots = sorted({o["RootName"] for o in ornaments})
    missing = [r for r in roots if r not in ANCHORS]
    if missing:
        sys.exit("gen-school: no anchor position for the ornament types %s" % missing)
    anchors = [node(r, ANCHORS[r]) for r in roots]
    anchors.append(node("#exam", EXAM, components=[{"type": "WorldText", "fields": {"text": ""}}]))
    anchors.append(node("#school", children=meshes.school_nodes()))  # the map's own ground and buildings
    write("Map/Map.json", {"name": "Map", "layer": LAYER, "components": [{"type": "Map"}], "children": anchors})
    for o in ornaments:
        components, children = meshes.ornament_renderers(o["ModelPath"], o["Level"])
        if o["RootName"] == "house":
            children.append(node("#exam", (0, 3, 0)))
        write("Map/Ornament/level%d/%s.json" % (o["Level"], o["ModelPath"]),
              node(o["ModelPath"], components=components, children=children))

    write("Anim/DropBounce.controller.json", {"name": "DropBounce", "clips": [{"name": "DropBounce", "length": 0.5,
          "curves": [{"path": "", "property": "localPosition.y", "curve": {"keys": [
              {"time": 0, "value": 1.5}, {"time": 0.3, "value": 0}, {"time": 0.4, "value": 0.3}, {"time": 0.5, "value": 0}]}}]}]})
    for item, picture in (("money", "coin"), ("popularity", "popularity")):
        write("Map/items/%s.json" % item, {"name": item, "layer": LAYER, "children": [
            {"name": "icon", "layer": LAYER, "components": [{"type": "Animator", "fields": {"controller": "Anim/DropBounce"}}],
             "children": [world_picture(picture, (0, 1.2, 0), FACING_CAMERA)]}]})
    write("Map/items/touying.json", node("touying", children=[world_picture("touying", (0, 0.05, 0), LYING_FLAT)]))
    write("Map/UI/television.json", node("television", layer="UI"))
    for name, seconds, loop in (("excSmoke", 2.0, True), ("speedup", 1.0, True), ("speeddown", 1.0, True),
                                ("accident_smoke", 2.0, True), ("accident_fire", 2.0, True), ("carDust", 1.5, False),
                                ("bornSmoke", 1.0, False)):
        write("Map/Effect/%s.json" % name, effect(name, seconds, loop))

    write("Car/Anim/CarLesson.controller.json", car_controller())
    write("Car/Car.json", {"name": "Car", "layer": LAYER, "components": [{"type": "Car"}]})
    for car in table("Car"):
        name = car["ModelPath"].split("/")[-1]
        write(car["ModelPath"] + ".json", {"name": name, "layer": LAYER, "transform": {"position": list(GARAGE)},
                                           "components": [{"type": "Animator", "fields": {"controller": "Car/Anim/CarLesson"}}]
                                           + meshes.car_renderers(name)})
    write("Student/Student.json", {"name": "Student", "layer": LAYER, "components": [{"type": "Student"}]})
    write("Teacher/Teacher.json", {"name": "Teacher", "layer": LAYER, "components": [{"type": "Teacher"}]})
    # "Staff/Staff" serves every centre staff type but the repairman: today the marmot.
    write("Staff/Staff.json", {"name": "Staff", "layer": LAYER, "components": [{"type": "Marmot"}]})
    write("Staff/RepairMan.json", {"name": "RepairMan", "layer": LAYER, "components": [{"type": "Repairman"}]})

    walkers = {s["ModelPath"] for s in table("Student")} | {s["ModelPath"] for s in table("Staff") if s["Type"] <= 100}
    for m in sorted(walkers | {s["ModelPath"] for s in table("Staff") if s["Type"] > 100} | {"role_20"}):
        figure("Skelvane/" + m)

    with open(os.path.join(ROOT, "Scenes", "Main.json"), encoding="utf-8") as f:
        scene = json.load(f)
    scene["roots"] = [r for r in scene["roots"] if r["name"] != "Scene"]
    app = next(r for r in scene["roots"] if r["name"] == "App")
    app["children"] = [c for c in app.get("children", []) if c["name"] != "Scene"] + [scene_tree()]
    write("Scenes/Main.json", scene)
    return templates.main(sys.argv[1:], FILES)


if __name__ == "__main__":
    sys.exit(main())
