#!/usr/bin/env python3
"""Writes the main HUD's template assets/View/UIMain.json and its atlas assets/Atlas/MainHud.json from the
layout below (750 x 1334 design screen; the panel is fitted into the safe area at run time). Run it from
the repository root after changing the layout; "--out DIR" writes the two files under DIR instead (a test
compares them with the committed ones), "--check" only names those that differ."""
import os
import sys

import templates
from templates import dump, rect, stretch

ATLAS = "MainHud"
ACHIEVEMENT_LEVELS = 6  # portraits and title backgrounds "touxiang{n}" / "touxiangdi{n}"

SPRITES = []  # every sprite the template or the HUD's code names, in first-use order
# Sprites whose native size the HUD uses (SetNativeSize); the others are 128 x 128.
SIZES = {"wordart_weizhaopin": (80, 32), "wordart_xianguangzhong": (80, 32), "wordart_gongzuozhong": (80, 32),
         "wordart_fanshengchehuo": (80, 32)}


def sprite(name):
    if name not in SPRITES:
        SPRITES.append(name)
    return name


def hit_area():
    """An invisible graphic that takes taps."""
    return {"type": "Image", "fields": {"color": "#FFFFFF00"}}


def image(sprite_name, ray=True, color=None, fill=None):
    return templates.atlas_image(ATLAS, sprite(sprite_name), ray, color, fill)


def text(value, size=26, color="#FFFFFF", align=4):
    return templates.text(value, size, color, align)


def label(name, value, pos=(0, 0), size=(140, 36), font=24, color="#FFFFFF", align=4, active=True,
          anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return rect(name, pos, size, anchor=anchor, pivot=pivot, components=[text(value, font, color, align)],
                active=active)


def red_dot(pos, anchor=(0.5, 0.5)):
    return rect("RedDot", pos, (28, 28), anchor=anchor, components=[image("hongdian", ray=False)], active=False)


def bar(name, pos, size, progress=None, fill_sprite="jindutiao_lv"):
    """A slider drawn as a background and a horizontal fill; "Progress" is its text, when given."""
    children = [
        rect("Background", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1),
             components=[image("jindutiao_di", ray=False)]),
        rect("Fill Area", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), children=[
            rect("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1),
                 components=[image(fill_sprite, ray=False)])]),
    ]
    if progress is not None:
        children.append(label("Progress", progress, size=(size[0], size[1] + 4), font=20))
    slider = {"type": "Slider", "fields": {"fillRect": "Fill Area/Fill", "interactable": False,
                                           "minValue": 0, "maxValue": 1, "value": 0}}
    return rect(name, pos, size, children=children, components=[slider])


# ---- Center: roots of the scene-anchored items, the side buttons and the achievement row ----

def center():
    roots = [stretch(n) for n in ("AssistClickRoot", "CarSubjectPassRoot", "AccidentItemRoot",
                                  "InteractiveItemRoot", "PickUpRoot")]
    reception = rect("ReceptionItem", (0, 60), (150, 96), active=False,
                     components=[image("qipao_shouyin")], children=[
                         rect("Image", (0, 8), (130, 56), components=[image("icon_jinbi_xiao", ray=False)],
                              children=[label("IncomeCount", "0", (18, 0), (100, 40), 26, "#7A4A12")])])
    # Folded in the template (the HUD starts folded): only the arrow shows; unfolding widens the frame to
    # TEACHER_OPEN_WIDTH and shows the rows, which the HUD lays out in the zone.
    teacher = rect("TeacherState", (0, 160), (46, 132), anchor=(0, 0.5), pivot=(0, 0.5),
                   components=[image("jiaolian_di")], children=[
                       rect("Zone", (6, 0), (256, 124), anchor=(0, 0.5), pivot=(0, 0.5), active=False),
                       rect("ArrowBG", (0, 0), (40, 80), anchor=(1, 0.5), pivot=(1, 0.5),
                            components=[image("jiaolian_jiantou_di", ray=False)], children=[
                                rect("Arrow", (0, 0), (28, 40), scale=(-1, 1, 1),
                                     components=[image("jiaolian_jiantou")])])])
    achievement = rect("Achievement", (16, -132), (330, 112), anchor=(0, 1), pivot=(0, 1), children=[
        rect("BG", (52, 0), (270, 84), anchor=(0, 0.5), pivot=(0, 0.5), components=[image("chengjiu_di")]),
        rect("TitleBG", (0, 0), (104, 104), anchor=(0, 0.5), pivot=(0, 0.5),
             components=[image("touxiangdi1")]),
        rect("TitleHuman", (52, 0), (88, 88), anchor=(0, 0.5), pivot=(0.5, 0.5),
             components=[image("touxiang1", ray=False)]),
        label("AchName", "尚无称号", (112, 16), (150, 34), 24, "#5A3A1A", 3, anchor=(0, 0.5), pivot=(0, 0.5)),
        rect("Slider", (112, -18), (150, 18), anchor=(0, 0.5), pivot=(0, 0.5), children=[
            rect("Background", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1),
                 components=[image("jindutiao_di", ray=False)]),
            rect("Fill Area", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), children=[
                rect("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1),
                     components=[image("jindutiao_huang", ray=False)])])],
             components=[{"type": "Slider", "fields": {"fillRect": "Fill Area/Fill", "interactable": False}}]),
        rect("AchBtn", (-16, 0), (64, 64), anchor=(1, 0.5), pivot=(1, 0.5), components=[image("btn_chengjiu")]),
        red_dot((-12, -12), anchor=(1, 1)),
    ])
    atlas_btn = rect("AtlasBtn", (-66, 250), (110, 110), anchor=(1, 0.5), components=[image("btn_tujian")],
                     children=[label("Name", "图鉴", (0, -44), (110, 32), 22, "#FFFFFF")])
    sign_in = rect("SignInBtn", (-66, 110), (110, 110), anchor=(1, 0.5), active=False, children=[
        rect("Light", size=(130, 130), components=[image("guang_xuanzhuan", ray=False)]),
        rect("Icon", size=(110, 110), components=[image("btn_qiandao")]),
        label("Name", "签到", (0, -44), (110, 32), 22, "#FFFFFF")])
    return stretch("Center", children=roots + [reception, teacher, achievement, atlas_btn, sign_in])


# ---- Above centre: bubbles over the scene, the visitors and the screen glows ----

def visitor(name, figure_sprite, start_x, end_x, path):
    points = [[x, y, 0] for x, y in path]
    return stretch(name, children=[
        rect("StartPos", (start_x, 140), (10, 10)),
        rect("EndPos", (end_x, 140), (10, 10)),
        stretch("Paths", children=[
            rect("1", size=(10, 10), components=[{"type": "BezierSpline", "fields": {"points": points}}])]),
        rect("Moving", (start_x, 140), (160, 200), scale=(0, 0, 1),
             components=[image(figure_sprite, color="#FFFFFF00"),
                         {"type": "SplineWalker", "enabled": False, "fields": {"speed": 60, "mode": 2}}],
             children=[
                 bar("Slider", (0, -120), (120, 18), fill_sprite="jindutiao_hong"),
                 rect("Tips", (0, 150), (260, 90), active=False, components=[image("qipao_duihua", ray=False)],
                      children=[label("Content", "", (0, 4), (240, 80), 22, "#4A3A2A")])]),
    ])


def dialog_pop(kind):
    return rect("DialogPop_" + kind, (0, 200), (240, 90), active=False,
                components=[image("qipao_duihua", ray=False)],
                children=[label("Value", "", (0, 6), (220, 70), 22, "#4A3A2A")])


def above_center():
    set_out = rect("SetOutPop", (0, 0), (120, 120), active=False, components=[image("qipao_chufa")], children=[
        # The car icon is set at its native size (170 x 120, the car page's), shown here at half.
        rect("CarIcon", (0, 8), (84, 60), components=[image("icon_che", ray=False)], scale=(0.5, 0.5, 1)),
        rect("Slider", (0, -38), (90, 14), components=[image("jindutiao_lv", ray=False, fill=0)])])
    set_out_up = rect("SetOutPopUp", (0, 0), (120, 120), active=False,
                      components=[image("qipao_chufa_guang", ray=False), {"type": "CanvasGroup"}])
    not_suit = rect("NotSuitStudentBtn", (0, 0), (110, 110), active=False,
                    components=[image("qipao_buheshi")], children=[
                        rect("Pop", (0, 90), (120, 110), components=[image("qipao_chufa", ray=False)], children=[
                            rect("CarIcon", (0, 8), (84, 60), components=[image("icon_che", ray=False)],
                                 scale=(0.5, 0.5, 1)),
                            rect("Slider", (0, -38), (90, 14),
                                 components=[image("jindutiao_hong", ray=False, fill=0)])])])
    dialogs = [dialog_pop(k) for k in ("STD", "TCHR", "CAR", "BM")]
    angel = visitor("Angel", "renwu_tianshi", 460, -460,
                    [(300, 200), (150, 320), (-150, 80), (-300, 200)])
    king = visitor("MagnetoKing", "renwu_wanciwang", -460, 460,
                   [(-300, 0), (-150, 160), (150, -120), (300, 0)])
    glows = [stretch(n, components=[image(s, ray=False, color="#FFFFFF00")], active=False)
             for n, s in (("ScreenEffect", "pingmu_guang_jiasu"), ("ScreenEffectMK", "pingmu_guang_wanciwang"))]
    return stretch("AboveCenter", children=[set_out, set_out_up, not_suit] + dialogs + [angel, king] + glows)


# ---- Bottom: the exam, boost and leaflet buttons, and the two columns ----

def bottom():
    exam = rect("PassedCntBtn", (-150, 90), (120, 140), anchor=(0.5, 0), components=[image("btn_kaoshi")],
                children=[
                    label("Name", "考试", (0, 28), (120, 36), 26),
                    bar("Slider", (0, -44), (104, 22), "0/0"),
                    rect("Flash", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), active=False,
                         components=[{"type": "RectMask2D"}],
                         children=[rect("FlashEffect", (-200, 0), (60, 160), rotation=(0, 0, -20),
                                        components=[image("saoguang", ray=False)])]),
                    red_dot((48, 58))])
    lock_exam = rect("LockExamBtn", (-150, 90), (120, 140), anchor=(0.5, 0), active=False,
                     components=[image("btn_kaoshi_suo")], children=[
                         label("Name", "考试冷却", (0, 28), (120, 36), 24),
                         label("Timer", "00:00", (0, -40), (116, 36), 26, "#FFE9A0")])
    boost = rect("BoostBtn", (0, 100), (160, 160), anchor=(0.5, 0), components=[image("btn_jiasu_di")],
                 children=[
                     rect("Slider", size=(144, 144), components=[image("jiasu_jindu", ray=False, fill=4)]),
                     rect("Pointer", (0, 0), (14, 60), pivot=(0.5, 0), rotation=(0, 0, 180),
                          components=[image("jiasu_zhizhen", ray=False)]),
                     label("Name", "按住加速", (0, -62), (150, 32), 22)])
    leaflets = rect("PropagandaBtn", (150, 90), (120, 140), anchor=(0.5, 0), components=[image("btn_xuanchuan")],
                    children=[
                        label("Name", "宣传", (0, 28), (120, 36), 26),
                        bar("Slider", (0, -44), (104, 22), "0/0"),
                        rect("Lock", (40, 40), (44, 52), active=False, components=[image("suo", ray=False)])])
    left = rect("Left", (16, 20), (150, 440), anchor=(0, 0), pivot=(0, 0), children=[
        rect("DriveSchoolRank", (0, 380), (110, 110), anchor=(0.5, 0), active=False,
             components=[image("btn_paihang")], children=[
                 label("Name", "排行", (0, -44), (110, 32), 22), red_dot((42, 42))]),
        rect("DeliveryBtn", (0, 250), (110, 110), anchor=(0.5, 0), active=False,
             components=[image("btn_wuliu")], children=[
                 label("Timer", "", (0, -44), (130, 32), 22, "#FFE9A0"), red_dot((42, 42))]),
        rect("SchoolManagerBtn", (-10, 70), (120, 140), anchor=(0.5, 0), components=[image("btn_guanli")],
             children=[label("Name", "管理", (0, -46), (120, 36), 26), red_dot((48, 58))]),
    ])
    # The button takes its taps on a clear hit area of its own: a guide step that fingers it limits
    # touches to the first graphic of its subtree, which must be the button that carries the handler.
    guide = rect("GuideTaskBtn", (-65, 250), (120, 120), anchor=(1, 0), components=[hit_area()], children=[
        # Folded in the template: the HUD unfolds it once when it starts, so the task shows.
        rect("TaskDes", (-40, 0), (300, 96), pivot=(1, 0.5), active=False, scale=(0, 1, 1),
             components=[image("renwu_kuang")], children=[
            label("Text", "", (20, 14), (240, 40), 22, "#4A3A2A"),
            label("Progress", "(0/0)", (20, -22), (240, 32), 22, "#EB605F")]),
        rect("ShowBtn", (-80, 0), (40, 64), rotation=(0, 0, 180), components=[image("renwu_jiantou")]),
        rect("Icon", (0, 0), (120, 120), components=[
            image("btn_renwu"),
            {"type": "SequenceFrame", "fields": {"PrefixName": "btn_renwu", "AutoStart": False}}],
             children=[rect("OkIcon", (40, 40), (40, 40), active=False, components=[image("gou", ray=False)]),
                       rect("GanTanIcon", (40, 40), (40, 40), components=[image("gantanhao", ray=False)])]),
    ])
    profit = rect("Profitx2Btn", (-55, 70), (110, 130), anchor=(1, 0), components=[image("btn_shuangbei")],
                  children=[
                      rect("Icon", (0, 14), (90, 90), components=[image("pic-shouyi1", ray=False)]),
                      rect("DoubleIcon", (34, 40), (54, 36), components=[image("x2", ray=False)]),
                      label("Timer", "", (0, -48), (130, 32), 22, "#FFE9A0"),
                      red_dot((50, 58))])
    sprite("pic-shouyi2")
    right = rect("Right", (-16, 20), (150, 440), anchor=(1, 0), pivot=(1, 0), children=[guide, profit])
    for child in right["children"]:  # laid out from the column's right edge
        child["rectTransform"]["anchorMin"] = child["rectTransform"]["anchorMax"] = [1, 0]
    return rect("Bottom", (0, 0), (0, 460), anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0),
                children=[exam, lock_exam, boost, leaflets, left, right])


# ---- Top: the settings toggle and its fold-out zone (the currency widget installs itself at the top) ----

def top():
    zone = rect("SettingZone", (-100, 0), (110, 96), anchor=(1, 0.5), pivot=(1, 0.5),
                components=[image("shezhi_di"), {"type": "CanvasGroup",
                                                  "fields": {"alpha": 0, "blocksRaycasts": False}}],
                children=[rect("SettingBtn", (0, 0), (84, 84), components=[image("btn_shezhi")])])
    # Pivot in the middle: the toggle turns in place.
    toggle = rect("SetToggleBtn", (-40, 0), (80, 80), anchor=(1, 0.5),
                  components=[image("btn_zhankai")])
    right = rect("Right", (-16, -130), (300, 100), anchor=(1, 1), pivot=(1, 1), children=[zone, toggle])
    return rect("Top", (0, 0), (0, 260), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), children=[right])


def template():
    return {"name": "UIMain", "layer": "UI",
            "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0]},
            "components": [{"type": "UIMain"}],
            "children": [center(), above_center(), bottom(), top()]}


def atlas_text():
    for level in range(1, ACHIEVEMENT_LEVELS + 1):
        sprite(f"touxiangdi{level}")
        sprite(f"touxiang{level}")
    return templates.grid_atlas(sorted(SPRITES), size_of=lambda s: SIZES.get(s, (128, 128)))


def effect(name, seconds, loop, picture=None, picture_pos=(24, -30), picture_size=(64, 72)):
    """A pooled effect of the interface; `picture` is a sprite it shows while it plays."""
    children = [{"name": "particles", "layer": "UI", "components": [{"type": "ParticleSystem", "fields": {
        "main": {"startDelay": 0, "startLifetime": seconds, "duration": seconds, "loop": loop}}}]}]
    if picture:
        children.append(rect("picture", picture_pos, picture_size, components=[image(picture, ray=False)]))
    return {"name": name, "layer": "UI", "rect": True,
            "components": [{"type": "ParticlePoolService", "fields": {
                "PreAllocateSize": 2, "IncreaseAllocateSize": 2, "IsLoop": loop}}],
            "children": children}


def content():
    """Every file the HUD loads besides its template and atlas: the fingers, the boost spin, the
    teacher panel's row, and the drop pie with its mark (its interface figures come from
    tools/art/figures.py)."""
    files = {
        "Map/items/finger.json": effect("finger", 1.0, True, "shouzhi"),
        # The swirl turns behind the boost gauge, around the button's middle.
        "Map/Effect/spin.json": effect("spin", 1.0, True, "jiasu_xuanzhuan", (0, 0), (170, 170)),
    }
    files["ViewItem/TeacherStateItem.json"] = teacher_state_item()
    files["Map/items/pie.json"] = pie()
    files["Map/Effect/excSmoke_blue.json"] = scene_mark("excSmoke_blue", 2.0)
    return files


def teacher_state_item():
    """A row of the teacher panel: the head icon over the word-art state (both set by the row)."""
    for state in ("weizhaopin", "xianguangzhong", "gongzuozhong", "fanshengchehuo"):
        sprite("wordart_" + state)
    row = rect("TeacherStateItem", size=(80, 120), anchor=(0, 0.5), pivot=(0, 0.5), components=[
        {"type": "GOPBehaviour", "fields": {"PreAllocateSize": 3, "IncreaseAllocateSize": 3}},
        {"type": "TeacherStateItem"}], children=[
        # The head icons are drawn at their native size, 128 units: scaled to fit the row.
        rect("Icon", (0, 18), (128, 128), scale=(0.56, 0.56, 1), components=[{"type": "AtlasImage", "fields": {
            "m_Atlas": "Atlas/StaffHeadIcon", "m_AtlasName": "StaffHeadIcon", "m_SpriteName": "head_teacher1",
            "raycastTarget": False}}]),
        rect("State", (0, -42), (80, 32), components=[image("wordart_weizhaopin", ray=False)])])
    return row


def pie():
    """The drop pie lying in the school: it bounces in as the drops do."""
    return {"name": "pie", "layer": "Scene", "children": [
        {"name": "icon", "layer": "Scene", "components": [{"type": "Animator", "fields": {
            "controller": "Anim/DropBounce"}}]}]}


def scene_mark(name, seconds):
    """A pooled effect of the school (not looping) that marks what may be tapped."""
    return {"name": name, "layer": "Scene", "components": [{"type": "ParticlePoolService", "fields": {
        "PreAllocateSize": 1, "IncreaseAllocateSize": 1, "IsLoop": False}}],
        "children": [{"name": "particles", "layer": "Scene", "components": [{"type": "ParticleSystem", "fields": {
            "main": {"startDelay": 0, "startLifetime": seconds, "duration": seconds, "loop": False}}}]}]}


def files():
    written = {os.path.join("View", "UIMain.json"): dump(template())}
    written.update({rel: dump(data) for rel, data in content().items()})
    return templates.with_atlas(written, ATLAS, atlas_text)


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
