#!/usr/bin/env python3
"""Writes the templates of the store level-up, the collection book, the accident theatre and the two
student pop-ups (assets/View/UIStoreLevelUp.json, UIBookcase.json, UITheatre.json, UIStudentInfo.json,
UIStudentRetain.json), laid out on the 750 x 1334 design screen, and the stand-in pictures of the
theatre's comic pages (assets/Textures/Theatre/*.json, sized pictures the renderer draws as named
placeholders until their art exists). Run it from the repository root after changing the layout;
"--out DIR" writes the files under DIR instead (a test compares them with the committed ones), "--check"
only names those that differ.

The panels draw with the management screens' sprites (atlas "Manage") and the content's icon atlases; the
book's achievement page is the tasks' own row template, copied in."""
import json
import os
import sys

import templates
from templates import ASSETS as ROOT, dump, rect, stretch

MANAGE = "Manage"
MANAGE_SPRITES = {"btn_anniu", "btn_guanbi", "btn_huang", "btn_lan", "guanli_di", "item_di", "item_mask",
                  "jiantou", "tab_off", "tab_on", "tanchuang_di", "tiao_di"}
BROWN = "#6B4A2B"
SOFT = "#8A6A4A"
WHITE = "#FFFFFF"
ORANGE = "#F3933D"
PAGE_SIZE = (600, 420)  # the theatre's comic page, drawn 1:1


def image(sprite, ray=False, atlas=MANAGE, color=None, fill=None):
    if atlas == MANAGE:
        assert sprite in MANAGE_SPRITES, sprite
    return templates.atlas_image(atlas, sprite, ray, color, fill)


def clear(ray=True):
    """An invisible graphic: it catches taps (or only sizes a node)."""
    return templates.plain("#00000000", ray)


def raw(color=WHITE):
    return {"type": "RawImage", "fields": {"color": color, "raycastTarget": False}}


def text(value, size, color=BROWN, align=4, rich=False, wrap=False):
    return templates.text(value, size, color, align, wrap, rich=rich or None)


def label(name, value, pos, size, font, color=BROWN, align=4, rich=False, wrap=False, active=True):
    return rect(name, pos, size, components=[text(value, font, color, align, rich, wrap)], active=active)


def button(name, pos, size, sprite, caption=None, children=(), active=True):
    kids = list(children)
    if caption:
        kids.insert(0, label("Text", caption, (0, 0), (size[0] - 10, size[1] - 20), 30, WHITE))
    return rect(name, pos, size, components=[image(sprite, ray=True)], children=kids, active=active)


def close_button(pos):
    return rect("CloseBtn", pos, (80, 80), components=[image("btn_guanbi", ray=True)])


def icon(name, pos, size, sprite, atlas):
    return rect(name, pos, size, components=[image(sprite, atlas=atlas)])


def panel(name, size, children, pos=(0, 0)):
    bg = rect("BG", pos, size, components=[image("tanchuang_di", ray=True)], children=children)
    return stretch(name, components=[{"type": name}], children=[bg])


# ---- store level-up --------------------------------------------------------------------------------------

def level_box(name, prefix, x, caption):
    return rect(name, (x, 0), (280, 440), components=[image("item_di")], children=[
        label("Caption", caption, (0, 190), (260, 40), 26, SOFT),
        rect(name, (0, 70), (260, 180), components=[raw()]),
        label(prefix + "effectText1", "", (0, -60), (260, 40), 26, BROWN),
        label(prefix + "effectText2", "", (0, -140), (250, 110), 22, SOFT, wrap=True),
    ])


def store_level_up():
    cost = button("Button", (0, -290), (360, 120), "btn_huang", children=[
        icon("PopularityImage", (-110, 26), (40, 40), "icon_zhimingdu", "PropIcon"),
        rect("PopularityText", (20, 26), (200, 40), components=[text("0", 28, WHITE, align=3)]),
        icon("CurrencyImage", (-110, -24), (40, 40), "icon_renminbi", "PropIcon"),
        rect("CostText", (20, -24), (200, 40), components=[text("0", 28, WHITE, align=3)]),
        label("Caption", "升级", (130, 0), (90, 44), 30, WHITE),
    ])
    return panel("UIStoreLevelUp", (660, 860), [
        label("Title", "门店升级", (0, 380), (400, 56), 38),
        rect("LevelUp", (0, 60), (620, 440), children=[
            level_box("CurrentLevel", "current", -160, "当前等级"),
            rect("Arrow", (0, 70), (40, 30), components=[image("jiantou")]),
            level_box("NextLevel", "next", 160, "下一等级"),
        ]),
        cost,
        label("fullText", "门店已升到最高等级", (0, -290), (500, 60), 30, ORANGE, active=False),
        close_button((300, 400)),
    ])


# ---- collection book -------------------------------------------------------------------------------------

def tab(name, caption, x):
    def look(state, sprite, color):
        return stretch(state, components=[image(sprite)],
                       children=[label("Value", caption, (0, 10), (190, 44), 30, color)])
    return rect(name, (x, 0), (210, 96), components=[clear()], children=[
        look("Down", "tab_on", WHITE), look("UnDown", "tab_off", BROWN),
        label("Count", "(0/0)", (0, -26), (190, 30), 22, BROWN)])


def grid_page(name, cell):
    grid = {"type": "LoopGridView", "fields": {
        "itemTemplates": ["Viewport/Content/" + cell["name"]], "cellSize": [180, 230], "spacing": [30, 24],
        "padding": [30, 16], "columnCount": 3}}
    scroll = {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                               "horizontal": False, "vertical": True}}
    content = rect("Content", size=(0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), children=[cell])
    return rect(name, (0, 0), (660, 1000), components=[clear(), scroll, grid, {"type": name}],
                children=[stretch("Viewport", components=[clear(), {"type": "RectMask2D"}], children=[content])],
                active=False)


def student_cell():
    return rect("BookcaseStudentItem", (0, 0), (180, 230), anchor=(0, 1), pivot=(0, 1), active=False,
                components=[image("item_di", ray=True), {"type": "BookcaseStudentItem"}], children=[
        icon("Icon", (0, 25), (128, 128), "student_1", "StudentIcon"),
        rect("Name", (0, -80), (170, 40), components=[
            text("", 26, WHITE), {"type": "Outline", "fields": {"effectColor": "#6B4A2BFF"}}]),
    ])


def theatre_cell():
    return rect("BookcaseTheatretItem", (0, 0), (180, 230), anchor=(0, 1), pivot=(0, 1), active=False,
                components=[image("item_di", ray=True), {"type": "BookcaseTheatretItem"}], children=[
        rect("Icon", (0, 25), (160, 100), components=[image("story_101", atlas="TheatreIcon")]),
        label("Name", "", (0, -80), (170, 40), 22, BROWN),
        rect("UnLock", (0, 25), (160, 100), components=[image("item_mask", color="#000000A0")], children=[
            label("Text", "未收集", (0, 0), (150, 40), 26, WHITE)]),
    ])


def achievement_page():
    with open(os.path.join(ROOT, "ViewItem", "AchievementPageItem.json"), encoding="utf-8") as f:
        page = json.load(f)
    page["active"] = False
    return page


def bookcase():
    return panel("UIBookcase", (700, 1200), [
        label("Title", "图鉴", (0, 550), (300, 56), 40),
        rect("SwitchZone", (0, 470), (660, 96), children=[
            tab("Student", "学员", -220), tab("Achievement", "成就", 0), tab("Theatre", "故事", 220)]),
        rect("ViewGroup", (0, -100), (660, 1000), children=[
            grid_page("StudentPageItem", student_cell()), achievement_page(),
            grid_page("TheatrePageItem", theatre_cell())]),
        close_button((320, 570)),
    ], pos=(0, -20))


# ---- accident theatre ------------------------------------------------------------------------------------

def book_side(side, active):
    """One side of the page-turning book: the page that turns (in its mask), its shadow, and the page
    that lies in front (in its mask); the turning parts show only during a turn."""
    w, h = PAGE_SIZE
    pivot = (1, 0) if side == "R" else (0, 0)
    corner = (w / 2, -h / 2) if side == "R" else (-w / 2, -h / 2)

    def masked(mask_name, page_name, page_active=True):
        page = rect(page_name, size=PAGE_SIZE, components=[raw()])
        return rect(mask_name, corner, PAGE_SIZE, pivot=pivot, components=[{"type": "RectMask2D"}],
                    children=[page], active=page_active)
    return rect("PageRoot_" + side, size=PAGE_SIZE, active=active, children=[
        masked("FrontMask_" + side, "FrontPage_" + side),
        masked("TurningMask_" + side, "TurningPage_" + side, page_active=False),
        rect("PageShadow_" + side, corner, (24, h), pivot=pivot, components=[raw("#00000050")], active=False),
    ])


def cartoon():
    fields = {"m_TurnTime": 0.5}
    for side in ("R", "L"):
        fields.update({
            "m_PageRoot_" + side: "PageRoot_" + side,
            "m_TurningPage_" + side: f"PageRoot_{side}/TurningMask_{side}/TurningPage_{side}",
            "m_TurningMask_" + side: f"PageRoot_{side}/TurningMask_{side}",
            "m_PageShadow_" + side: f"PageRoot_{side}/PageShadow_{side}",
            "m_FrontMask_" + side: f"PageRoot_{side}/FrontMask_{side}",
            "m_FrontPage_" + side: f"PageRoot_{side}/FrontMask_{side}/FrontPage_{side}"})
    fields["m_NextPage"] = "NextPage"
    return rect("Cartoon", (0, 160), PAGE_SIZE, components=[{"type": "TurningPageVertical", "fields": fields}],
                children=[rect("NextPage", size=PAGE_SIZE, components=[raw()]),
                          book_side("L", False), book_side("R", True)])


def phase_marker(index, x):
    """A phase's marker, anchored at the bar's left end so that its x is the distance along the bar."""
    return rect(f"Phase{index}", (x, 0), (90, 90), anchor=(0, 0.5), children=[
        rect("Tick", (0, 0), (6, 44), components=[image("tiao_di", color="#8B5A2B")]),
        icon("Icon", (-20, -44), (36, 36), "icon_zhimingdu", "PropIcon"),
        label("Value", "", (24, -44), (50, 34), 24, "#E8453C", align=3)])


def theatre():
    bar = rect("Slider", (0, -120), (560, 36), components=[image("tiao_di")], children=[
        rect("Value", (0, 0), (552, 28), components=[image("btn_lan", fill=0)]),
        phase_marker(1, 0), phase_marker(2, 280), phase_marker(3, 560),
    ])
    repair = button("FindRepairManBtn", (-150, -290), (260, 110), "btn_huang", children=[
        label("Text", "派修理工", (0, 22), (240, 44), 30, WHITE),
        label("Count", "(0/0)", (0, -14), (240, 30), 22, WHITE),
        label("TimerCounter", "", (0, -76), (300, 32), 22, BROWN, rich=True),
    ])
    quick = button("QuickRepairBtn", (150, -290), (260, 110), "btn_lan", children=[
        label("Text", "立即修理", (0, 14), (240, 44), 30, WHITE),
        label("Tips", "看视频", (0, -26), (240, 30), 22, WHITE),
    ])
    return panel("UITheatre", (680, 880), [
        rect("Title", (0, 410), (460, 60), components=[image("tiao_di")], children=[
            label("Value", "", (0, 0), (440, 50), 32, BROWN)]),
        cartoon(),
        button("LastPageBtn", (-290, 160), (60, 120), "btn_anniu", caption="<"),
        button("NextPageBtn", (290, 160), (60, 120), "btn_anniu", caption=">"),
        label("BarCaption", "事故持续中，知名度不断下降", (0, -70), (560, 36), 24, SOFT),
        bar,
        close_button((300, 430)),
        repair, quick,
    ])


# ---- student pop-ups -------------------------------------------------------------------------------------

def student_info():
    return panel("UIStudentInfo", (600, 640), [
        rect("IconBG", (0, 170), (200, 200), components=[image("item_di")], children=[
            icon("Icon", (0, 0), (128, 128), "student_1", "StudentIcon")]),
        label("Name", "", (0, 30), (500, 50), 34),
        label("Desc", "", (0, -50), (520, 90), 24, SOFT, wrap=True),
        rect("NeedCar", (0, -150), (540, 50), children=[label("Value", "", (0, 0), (540, 50), 22, BROWN, wrap=True)]),
        rect("NeedStoreLevel", (0, -220), (540, 44), children=[label("Value", "", (0, 0), (540, 44), 24, ORANGE)]),
    ])


def student_retain():
    slider = rect("Slider", (0, -20), (480, 32), components=[
        {"type": "Slider", "fields": {"fillRect": "Fill Area/Fill", "interactable": False, "minValue": 0,
                                      "maxValue": 1, "value": 1}}], children=[
        stretch("Background", components=[image("tiao_di")]),
        stretch("Fill Area", children=[rect("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1),
                                            pivot=(0, 0.5), components=[image("btn_lan")])]),
        label("Content", "", (0, 0), (480, 32), 22, WHITE),
    ])
    return panel("UIStudentRetain", (620, 720), [
        label("Title", "学员要离开了", (0, 310), (400, 56), 36),
        rect("StudentIcon", (-150, 150), (128, 128), components=[image("student_1", atlas="StudentIcon")]),
        rect("IWant", (110, 150), (300, 200), components=[image("item_di")], children=[
            rect("Icon", (0, 20), (170, 120), components=[image("car_1001", atlas="CarIcon")]),
            label("Content", "", (0, -70), (280, 40), 26)]),
        slider,
        rect("Need", (0, -100), (540, 50), children=[
            rect("FixedRt", (-100, 0), (200, 44), children=[label("Text", "看视频获得这辆车", (0, 0), (300, 44), 24, SOFT)]),
            label("Value", "", (120, 0), (200, 44), 24, ORANGE)]),
        button("GetBtn", (0, -230), (320, 100), "btn_lan", caption="看视频留住他"),
        close_button((280, 330)),
    ])


# ---- theatre page pictures -------------------------------------------------------------------------------

def theatre_pictures():
    with open(os.path.join(ROOT, "Cfg", "Theatre.json"), encoding="utf-8") as f:
        rows = json.load(f)
    names = [pic for r in rows if r.get("ID", 0) > 0 for pic in r.get("PicRes", [])]
    body = json.dumps({"width": PAGE_SIZE[0], "height": PAGE_SIZE[1]}, indent=1) + "\n"
    return {os.path.join("Textures", "Theatre", n + ".json"): body for n in names}


def files():
    out = {os.path.join("View", name + ".json"): dump(tree) for name, tree in (
        ("UIStoreLevelUp", store_level_up()), ("UIBookcase", bookcase()), ("UITheatre", theatre()),
        ("UIStudentInfo", student_info()), ("UIStudentRetain", student_retain()))}
    out.update(theatre_pictures())
    return out


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
