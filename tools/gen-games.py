#!/usr/bin/env python3
"""Writes the exam mini-games' templates (the obstacles game, red light green light, the theory quiz,
their rows, the obstacle, the ray, the girl's model and the games' effects) and their atlas
assets/Atlas/Games.json, laid out for the 750 x 1334 design screen. Run it from the repository root after
changing the layout; "--out DIR" writes the files under DIR instead (a test compares them with the
committed ones), "--check" only names those that differ."""
import sys

import templates
from templates import dump, rect, stretch

ATLAS = "Games"
SPRITES = {}  # name -> (width, height), in first-use order

# Sprites whose native size the code uses (SetNativeSize), with their sizes.
NATIVE = {
    "zhanai1": (160, 100), "zhanai2": (170, 90), "zhanai3": (150, 110), "kache": (150, 300),
    "car": (90, 150), "car1": (90, 150), "car2": (90, 150), "car3": (90, 150), "car4": (90, 150),
    "wuguang": (70, 70), "lvdeng": (70, 70), "huangdeng": (70, 70), "hongdeng": (70, 70),
    "girl_body": (100, 140), "girl_head": (80, 80),
}


def sprite(name, size=(128, 128)):
    if name not in SPRITES:
        SPRITES[name] = NATIVE.get(name, size)
    return name


def image(name, ray=False, color=None):
    return templates.atlas_image(ATLAS, sprite(name), ray, color)


def text(value, size=28, color="#FFFFFF", align=4, wrap=False, rich=True):
    return templates.text(value, size, color, align, wrap, rich=None if rich else False)


def label(name, value, pos=(0, 0), size=(200, 50), font=28, color="#FFFFFF", align=4, wrap=False):
    return rect(name, pos, size, components=[text(value, font, color, align, wrap)])


def box_collider(w, h):
    return {"type": "PolygonCollider2D",
            "fields": {"points": [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]]}}


def pooled(size=4):
    return {"type": "GOPBehaviour", "fields": {"PreAllocateSize": size, "IncreaseAllocateSize": size}}


def close_button():
    return rect("CloseBtn", (-60, -60), (80, 80), anchor=(1, 1), components=[image("btn_guanbi", ray=True)])


def timer(pos):
    return rect("Timer", pos, (220, 80), anchor=(0.5, 1), components=[image("jishi_di")], children=[
        label("Value", "0", (20, 0), (140, 70), font=44, color="#FFFFFF")])


# ---- three-lane obstacles ----

LANE_X = (-160, 0, 160)
ROAD_W, TILE_H = 480, 1334


def road_tile(i):
    dashes = [rect(f"Dash{k + 1}_{side}", (x, y), (12, 150), components=[image("luxian")])
              for side, x in (("L", -80), ("R", 80)) for k, y in enumerate((-500, -167, 167, 500))]
    return rect(f"Road{i}", (0, 0), (ROAD_W, TILE_H), components=[image("malu")], children=dashes)


def obstacles_panel():
    bg = stretch("BG", components=[image("caodi")], children=[
        rect("Road", (0, 0), (ROAD_W, TILE_H), children=[road_tile(i) for i in range(1, 5)]),
        rect("Pos", children=[rect(str(i + 1), (x, -420), (10, 10)) for i, x in enumerate(LANE_X)]),
        rect("ObStartPos", children=[rect(str(i + 1), (x, 820), (10, 10)) for i, x in enumerate(LANE_X)]),
        rect("FinishImage", (0, 820), (ROAD_W, 60), components=[image("zhongdian")], active=False),
        rect("Player", (0, -420), (90, 150), components=[image("car_player"), box_collider(90, 150)]),
        rect("Trigger", (0, -950), (750, 100), components=[box_collider(750, 100)]),
        rect("LeftButton", (-290, -580), (150, 130), components=[image("btn_zuo", ray=True)]),
        rect("RightButton", (290, -580), (150, 130), components=[image("btn_you", ray=True)]),
        timer((0, -70)),
    ])
    return stretch("UIGameAvoidObstacles", components=[{"type": "UIGameAvoidObstacles"}],
                   children=[bg, close_button()])


def obstacle():
    return rect("Obstacle", size=(160, 100), components=[pooled(), image("zhanai1"), box_collider(160, 100)])


# ---- red light, green light ----

START_Y, END_Y = -450, -150


def wooden_man_panel():
    lights = [rect(str(i + 1), (x, 0), (70, 70), components=[image("wuguang")])
              for i, x in enumerate((-90, 0, 90))]
    info = rect("PlayerCarInfo", (0, 0), (140, 60), children=[
        rect("Slider", (0, -100), (120, 16), components=[{"type": "Slider", "fields": {
            "fillRect": "Fill Area/Fill", "interactable": False, "value": 0}}], children=[
            stretch("Background", components=[image("jindu_di")]),
            stretch("Fill Area", children=[
                rect("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1), components=[image("jindu_lv")])]),
        ]),
        label("Speed", "0KM", (0, -128), (140, 36), font=24, color="#FFFFFF"),
    ])
    return stretch("UIWoodenMan", components=[{"type": "UIWoodenMan"}], children=[
        stretch("BG", components=[image("saidao")]),
        rect("NPCFigure", (0, 440), (300, 300), components=[{"type": "RawImage", "fields": {"raycastTarget": False}}]),
        rect("LightZone", (0, 250), (300, 90), components=[image("dengxiang")], children=lights),
        rect("StartLine", (0, START_Y), (700, 12), components=[image("qidianxian")]),
        rect("EndLine", (0, END_Y), (700, 12), components=[image("zhongdianxian")]),
        stretch("GameZone"),
        info,
        stretch("EventMask", components=[image("touming", ray=True, color="#FFFFFF00")]),
        timer((0, -70)),
        close_button(),
    ])


def wooden_man_item():
    return rect("WoodenManItem", size=(90, 150), components=[pooled(), {"type": "WoodenManItem"}], children=[
        rect("Figure", size=(90, 150), components=[image("car")])])


def ray():
    lines = [rect(f"Line{i}", ((i - 2) * 8, 0), (6, 10), pivot=(0.5, 0), components=[image("jiguang")])
             for i in (1, 2, 3)]
    return rect("RAY", size=(10, 10), components=[pooled(), {"type": "WoodenRay"}], children=[
        rect("Lines", size=(10, 10), children=lines),
        rect("Target", size=(40, 40), components=[image("jiguang_dian")])])


def girl():
    def part(name, sprite_name, y):
        return {"name": name, "layer": "Exhibition", "transform": {"position": [0, y, 0]},
                "components": [{"type": "SpriteRenderer", "fields": {"pixelsPerUnit": 200}},
                               {"type": "AtlasRenderer",
                                "fields": {"m_Atlas": "Atlas/" + ATLAS, "m_SpriteName": sprite(sprite_name)}}]}
    return {"name": "littlegirl_model", "layer": "Exhibition", "components": [pooled(2)],
            "children": [part("body", "girl_body", 0.35), part("littlegirl", "girl_head", 0.9)]}


def effect(name, picture, size, loop):
    return {"name": name, "layer": "UI", "rect": True,
            "components": [{"type": "ParticlePoolService",
                            "fields": {"PreAllocateSize": 2, "IncreaseAllocateSize": 2, "IsLoop": loop}}],
            "children": [
                {"name": "particles", "layer": "UI", "components": [{"type": "ParticleSystem", "fields": {
                    "main": {"startDelay": 0, "startLifetime": 1.0, "duration": 1.0, "loop": loop}}}]},
                rect("picture", size=size, components=[image(picture)])]}


# ---- theory quiz ----

def answer_item(i, y):
    return rect(str(i), (0, y), (600, 90), components=[{"type": "QAAnswerItem"}], children=[
        stretch("BG", components=[image("lansekuang")], active=False),
        rect("Content", (10, 0), (560, 80), components=[text("", 28, "#3F3F3F", align=3, wrap=True)]),
        rect("Flag", (260, 0), (50, 50), components=[image("duigou")], active=False),
    ])


def key_item(i, x, letter):
    return rect(str(i), (x, 30), (150, 150), components=[{"type": "QAKeyBoardItem"}], children=[
        stretch("Normal", components=[image("jianpan1", ray=True)], children=[
            label("Letter", letter, size=(150, 150), font=64, color="#3F3F3F")]),
        stretch("Down", components=[image("jianpan_an", ray=True)], active=False, children=[
            label("Letter", letter, size=(150, 150), font=60, color="#FFFFFF")]),
    ])


def quiz_panel():
    start = stretch("StartView", children=[
        rect("Btn", (0, -40), (320, 110), components=[image("btn_kaishi")], children=[
            label("Text", "开始答题", size=(300, 90), font=40)]),
        label("Tips", "点击开始，用下方按键作答", (0, 120), (600, 60), font=30, color="#3F3F3F"),
        rect("FingerPos", children=[rect("Start", (200, -260), (10, 10)), rect("End", (60, -90), (10, 10))]),
    ])
    question = stretch("QuestionView", active=False, children=[
        label("SubjectTitle", "", (0, 320), (600, 60), font=34, color="#2E6FBF"),
        label("Question", "", (0, 190), (600, 170), font=30, color="#3F3F3F", align=0, wrap=True),
    ] + [answer_item(i + 1, y) for i, y in enumerate((50, -55, -160, -265))])
    keys = [key_item(i + 1, x, "ABCD"[i]) for i, x in enumerate((-255, -85, 85, 255))]
    keys.append(label("PassLabel", "", (0, -95), (600, 40), font=26, color="#FFFFFF"))
    return stretch("UIQAndA", components=[{"type": "UIQAndA"}], children=[
        rect("Screen", (0, 110), (680, 760), components=[image("dati_di")], children=[start, question],
             scale=(1, 0, 1)),
        timer((0, -70)),
        rect("KeyBoard", (0, -470), (700, 280), components=[image("jianpan_di"), {"type": "CanvasGroup"}],
             children=keys),
        close_button(),
    ])


def finger_item():
    return rect("FingerItem", size=(100, 100), components=[pooled(2), {"type": "FingerItem"}], children=[
        rect("Circle", (-20, 30), (120, 120), components=[image("quan")]),
        rect("Finger", (10, -20), (90, 110), pivot=(0.3, 0.9), components=[image("shouzhi")]),
    ])


def files():
    out = {
        "View/UIGameAvoidObstacles.json": obstacles_panel(),
        "UIGameAvoidObstacle/Obstacle.json": obstacle(),
        "View/UIWoodenMan.json": wooden_man_panel(),
        "ViewItem/WoodenManItem.json": wooden_man_item(),
        "Map/Effect/RAY.json": ray(),
        "Map/chara/littlegirl.json": girl(),
        "Map/chara/Singing.json": effect("Singing", "yinfu", (120, 80), False),
        "Map/UI/explode_minigame.json": effect("explode_minigame", "baozha", (160, 160), True),
        "View/UIQAndA.json": quiz_panel(),
        "ViewItem/FingerItem.json": finger_item(),
    }
    # Sprites the code names at run time.
    for name in ("zhanai2", "zhanai3", "kache", "car1", "car2", "car3", "car4", "lvdeng", "huangdeng",
                 "hongdeng", "lvsekuang", "hongsekuang", "cuocha", "jianpan2"):
        sprite(name)
    written = {path: dump(tree) for path, tree in out.items()}
    return templates.with_atlas(written, ATLAS, lambda: templates.strip_atlas(SPRITES))


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
