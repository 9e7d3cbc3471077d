#!/usr/bin/env python3
"""Writes the exam screens' templates under assets/View and assets/ViewItem, their effects under
assets/Map/UI and their atlas assets/Atlas/Exam.json (750 x 1334 design screen).
Usage: python3 tools/gen-exam.py [--out DIR] [--check]   (DIR defaults to assets/; the content test writes a copy)"""
import functools
import os
import sys

import templates
from effects import particle_fields
from templates import dump, plain

ATLAS = "Exam"
SPRITES = []  # filled by image(): every sprite a template names, in first-use order

# This screen's files write an inactive node's flag after its rectangle.
rect = functools.partial(templates.rect, active_last=True)
stretch = functools.partial(templates.stretch, active_last=True)


def image(sprite, ray=True, atlas=ATLAS, color=None):
    if atlas == ATLAS and sprite not in SPRITES:
        SPRITES.append(sprite)
    return templates.atlas_image(atlas, sprite, ray, color)


def text(value, size, color="#FFFFFF", align=4, ray=False, rich=False, wrap=False):
    return templates.text(value, size, color, align, wrap, ray, rich or None)


def button(name, caption, pos, size=(260, 96), sprite="btn_huang", font=36, children=None, active=True,
           label="Text", label_y=0):
    """A button with its caption in the child `label` (the panels that write a "Text" of their own name
    the caption otherwise)."""
    return rect(name, pos, size, components=[image(sprite)], active=active, children=[
        rect(label, (0, label_y), (size[0] - 20, size[1] - 16), components=[text(caption, font)])] + (children or []))


def effect(name, looping, picture, size, lifetime=1.0, color=None):
    """A UI effect: a pooled particle system (tools/effects.py) and one picture that draws while it
    plays (faint when it lies over what it decorates)."""
    return {"name": name, "layer": "UI", "rect": True,
            "components": [{"type": "ParticlePoolService",
                            "fields": {"PreAllocateSize": 1, "IncreaseAllocateSize": 1, "IsLoop": looping}}],
            "children": [
                {"name": "particles", "layer": "UI", "components": [{"type": "ParticleSystem", "fields": particle_fields(
                    name, {"startDelay": 0, "startLifetime": lifetime, "duration": lifetime, "loop": looping})}]},
                rect("picture", (0, 0), size, components=[image(picture, ray=False, color=color)])]}


# ---- the mini-game notice -------------------------------------------------------------------------------
def game_notice():
    bg = rect("BG", (0, 80), (620, 520), children=[
        rect("Frame", (0, -40), (620, 420), components=[image("tanchuang_di", ray=False)]),
        rect("TitleImage", (0, 190), (256, 128), components=[image("title_bizhang", ray=False, atlas="GameIcon")]),
        rect("EndImage", (0, 170), (256, 128), components=[image("chenggong", ray=False, atlas="GameIcon")]),
        rect("Content", (0, -20), (540, 200), components=[text("", 34, "#6B4A2B", wrap=True)]),
        rect("CountDown", (0, -320), (240, 160), components=[text("3", 120, "#FFD84A")]),
    ])
    return stretch("UIGameNotice", components=[{"type": "UIGameNotice"}], children=[bg])

# ---- the exam --------------------------------------------------------------------------------------------
SUBJECT_NAMES = ["科目一", "科目二", "科目三", "科目四"]
TIP_YS = [120, 60, 0, -60, -120]


def exam_main():
    cgs = [rect(str(i + 1), (-240 + 160 * i, 0), (140, 140), components=[
        {"type": "RawImage", "fields": {"texture": f"Textures/Exam/subject_{i + 1}", "color": "#000000",
                                        "raycastTarget": False}}], children=[
        rect("Label", (0, -92), (140, 40), components=[text(SUBJECT_NAMES[i], 26, "#6B4A2B")])])
        for i in range(4)]
    tips = [rect(str(i + 1), (0, TIP_YS[i]), (560, 52), components=[image("tiao", ray=False)], children=[
        rect("Content", (0, 0), (520, 44), components=[text("", 28, "#FFFFFF", rich=True)])])
        for i in range(5)]
    return rect("Main", (0, 0), (680, 1040), components=[image("tanchuang_di")], children=[
        rect("Title", (0, 470), (360, 80), components=[text("驾照考试", 44, "#6B4A2B")]),
        rect("CG", (0, 290), (640, 160), children=cgs),
        rect("TipsZone", (0, -10), (600, 300), children=tips),
        rect("PassProp", (0, -220), (640, 60), components=[text("", 22, "#6B4A2B", rich=True)]),
        button("GotoTestBtn", "开始考试", (0, -330), (300, 100), "btn_huang", 38),
        button("TestingBtn", "考试中...", (0, -330), (300, 100), "btn_hui", 38, active=False),
        rect("CloseTips", (0, -560), (400, 40), components=[text("点击空白处关闭", 26, "#FFFFFF")]),
    ])


def exam_row():
    return rect("ExamResultItem", (0, 0), (600, 60), active=False,
                components=[{"type": "ExamResultItem"}], children=[
        rect("Name", (-200, 0), (180, 50), components=[text("", 28, "#EFEFEF")]),
        rect("Result", (0, 0), (180, 50), components=[text("", 28, "#EFEFEF")]),
        rect("Score", (200, 0), (180, 50), components=[text("", 28, "#EFEFEF")]),
    ])


def exam_result():
    """The result zone. The grade stamp lands at (200, -200) of "Result": the pass rate and the reward rows
    stand left of it, the buttons below it."""
    content = rect("Content", (0, 0), (0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                   children=[exam_row()])
    scroll = rect("ScrollView", (0, 200), (600, 420), components=[
        plain("#00000055", ray=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": False, "vertical": True}},
        {"type": "LoopListView", "fields": {"itemTemplates": ["Content/ExamResultItem"], "itemSpacing": 6,
                                            "padding": 6}}],
        children=[content])
    header = rect("Header", (0, 440), (600, 50), children=[
        rect("Name", (-200, 0), (180, 44), components=[text("考生", 28, "#FFD84A")]),
        rect("Result", (0, 0), (180, 44), components=[text("结果", 28, "#FFD84A")]),
        rect("Score", (200, 0), (180, 44), components=[text("成绩", 28, "#FFD84A")])])
    zone = rect("BoundsZone", (0, -230), (620, 400), children=[
        rect("PassingRate", (-120, 150), (360, 50), components=[text("", 30, "#FFFFFF", rich=True)]),
        rect("RewardZone", (-150, 10), (320, 160)),
        button("GetBtn", "领取", (-150, -140), (250, 96), "btn_lv", 36),
        button("AdBtn", "三倍领取", (150, -140), (250, 96), "btn_huang", 36, children=[
            rect("AdIcon", (-100, 30), (56, 44), components=[image("icon_shipin", ray=False)])]),
    ])
    bg = rect("BG", (0, -20), (660, 1000), components=[image("jieguo_di")], children=[
        header, scroll, zone,
    ])
    return rect("Result", (0, 0), (750, 1334), active=False, children=[
        rect("Title", (0, 540), (500, 120)),
        rect("TitleText", (0, 540), (400, 80), components=[text("考试成绩", 48, "#FFD84A")]),
        bg,
        rect("TimesTips", (0, -500), (640, 50), components=[text("", 22, "#FFFFFF", rich=True)]),
    ])


def exam():
    return stretch("UIExam", components=[{"type": "UIExam"}], children=[exam_main(), exam_result()])


def seal(grade):
    return {"name": "Lv" + grade, "layer": "UI", "rect": True,
            "components": [{"type": "GOPBehaviour", "fields": {"PreAllocateSize": 1, "IncreaseAllocateSize": 1}}],
            "children": [rect("picture", (0, 0), (200, 200), components=[image("pic_" + grade, ray=False)], children=[
                rect("Grade", (0, 0), (180, 180), components=[text(grade, 120, "#E03C2C")])])]}


# ---- the exam cool-down -----------------------------------------------------------------------------------
def clear_exam_cd():
    bg = rect("BG", (0, 0), (560, 460), components=[image("tanchuang_di")], children=[
        rect("Title", (0, 180), (400, 60), components=[text("考试冷却中", 40, "#6B4A2B")]),
        rect("Des", (0, 40), (460, 140), components=[text("观看视频可立即结束冷却，马上开始下一场考试", 30,
                                                           "#6B4A2B", wrap=True)]),
        button("AdBtn", "立即考试", (0, -130), (280, 96), "btn_huang", 36, children=[
            rect("AdIcon", (-110, 30), (56, 44), components=[image("icon_shipin", ray=False)])]),
        rect("CloseBtn", (245, 195), (80, 80), components=[image("btn_guanbi")]),
    ])
    return stretch("UIClearExamCD", components=[{"type": "UIClearExamCD"}], children=[bg])


# ---- the driving-school ranking ---------------------------------------------------------------------------
def rank_row():
    return rect("Items", (0, 0), (640, 50), anchor=(0.5, 1), pivot=(0.5, 1), active=False, children=[
        rect("MyImage", (0, 0), (640, 50), components=[image("paihang_wode", ray=False)], active=False),
        rect("Rank", (-270, 0), (80, 44), components=[text("", 28, "#FFFFFF")]),
        rect("Name", (-40, 0), (320, 44), components=[text("", 28, "#FFFFFF")]),
        rect("Score", (230, 0), (160, 44), components=[text("", 28, "#FFFFFF")]),
    ])


def podium(index, pos):
    return rect(str(index), pos, (210, 200), children=[
        rect("Stand", (0, -40), (190, 110), components=[image("paihang_tai%d" % (index + 1), ray=False)]),
        rect("Place", (0, -40), (80, 60), components=[text(str(index + 1), 44, "#FFD84A")]),
        rect("Name", (0, 70), (210, 40), components=[text("", 26, "#FFFFFF")]),
        rect("Score", (0, 36), (210, 32), components=[text("", 24, "#FFD84A")]),
    ])


def stat(name, caption, pos):
    """A caption over its value; the panel writes the value."""
    x, y = pos
    return [rect(name.replace("Text", "Caption"), (x, y + 18), (110, 32), components=[text(caption, 22, "#C9D6FF")]),
            rect(name, (x, y - 18), (110, 40), components=[text("0", 30, "#FFFFFF")])]


def section(name, y, height, caption, rows=None):
    """A framed list whose rows the panel stacks down from the top of "Ranks", under the caption."""
    ranks_height = height - 40
    ranks_y = (height / 2 - 30) - ranks_height / 2
    return rect(name, (0, y), (660, height), components=[image("paihang_liebiao", ray=False)], children=[
        rect("Caption", (-250, height / 2 - 16), (160, 28), components=[text(caption, 22, "#C9D6FF")]),
        rect("Ranks", (0, ranks_y), (640, ranks_height), children=rows or [])])


def game_button(n, pos, icon, caption):
    return rect("Game%d" % n, pos, (200, 220), components=[image("xuanze_di")], children=[
        rect("Icon", (0, 20), (180, 90), components=[image(icon, ray=False, atlas="GameIcon")]),
        rect("Name", (0, -70), (190, 40), components=[text(caption, 28, "#6B4A2B")])])


def drive_school_rank():
    my_rank = rect("MyRank", (0, 245), (660, 150), components=[image("paihang_wodi", ray=False)], children=[
        rect("RankImage", (-255, 0), (128, 128), components=[image("img_05", ray=False)]),
        rect("SpeedAddText", (-30, 48), (300, 40), components=[text("", 28, "#53ECEB")]),
    ] + stat("SuccessCountText", "胜场", (-130, -22)) + stat("FailedCountText", "负场", (-10, -22))
      + stat("PassRateText", "胜率", (110, -22)))
    select = rect("SelectGO", (0, 0), (750, 1334), active=False, children=[
        rect("Image", (0, 0), (750, 1334), components=[plain("#000000AA", ray=True)]),
        rect("Title", (0, 200), (500, 60), components=[text("选择训练项目", 40, "#FFFFFF")]),
        rect("Grid", (0, 0), (700, 240), children=[
            game_button(1, (-230, 0), "icon_bizhang", "三车道避障"),
            game_button(2, (0, 0), "icon_hongludeng", "红绿灯"),
            game_button(3, (230, 0), "icon_dati", "理论答题")])])
    rules = ("1. 每次训练赛消耗1次训练次数，次数随时间恢复；\n2. 训练赛获胜可获得更多积分和抽奖次数；\n"
             "3. 排名越高，驾校的速度加成越高；\n4. 每天零点刷新排行榜，其他驾校的积分会变化。")
    wh = rect("WHGO", (0, 0), (750, 1334), active=False, children=[
        rect("Back", (0, 0), (750, 1334), components=[plain("#000000AA", ray=True)]),
        rect("Panel", (0, 0), (620, 440), components=[image("tanchuang_di")], children=[
            rect("Title", (0, 170), (400, 60), components=[text("规则说明", 40, "#6B4A2B")]),
            rect("Des", (0, -30), (560, 300), components=[text(rules, 26, "#6B4A2B", align=0, wrap=True)])])])
    bg = rect("BG", (0, 0), (720, 1300), components=[image("paihang_di")], children=[
        rect("Title", (0, 605), (400, 70), components=[text("驾校排行榜", 46, "#FFD84A")]),
        rect("CloseBtn", (315, 605), (80, 80), components=[image("btn_guanbi")]),
        rect("WHButton", (-315, 605), (70, 70), components=[image("btn_wenhao")]),
        rect("CountDown", (0, 545), (500, 40), children=[
            rect("Caption", (-80, 0), (200, 40), components=[text("距离刷新", 26, "#C9D6FF")]),
            rect("CountDownText", (80, 0), (160, 40), components=[text("", 26, "#FFFFFF")])]),
        rect("Top3", (0, 425), (680, 220), children=[podium(0, (0, 10)), podium(1, (-225, -15)),
                                                     podium(2, (225, -15))]),
        my_rank,
        rect("MyScoreCaption", (250, 263), (120, 32), components=[text("积分", 22, "#C9D6FF")]),
        rect("MyScore", (250, 223), (140, 40), components=[text("0", 32, "#FFD84A")]),
        section("Normal", -10, 350, "第4-9名"),
        section("Pheasant", -365, 350, "第10名以后", [rank_row()]),
        button("Button", "训练赛", (-60, -595), (300, 100), "btn_huang", 34, label="Label", label_y=14, children=[
            rect("Text", (0, -28), (200, 34), components=[text("", 26, "#FFFFFF")])]),
        button("ADButton", "补满次数", (-60, -595), (300, 100), "btn_lv", 34, active=False, label="Label",
               label_y=14, children=[
            rect("AdIcon", (-120, 30), (56, 44), components=[image("icon_shipin", ray=False)]),
            rect("Text", (0, -28), (200, 34), components=[text("", 26, "#FFFFFF")])]),
        rect("RecoverText", (200, -595), (160, 40), components=[text("", 26, "#FFFFFF")]),
        select, wh,
    ])
    return stretch("UIDriveSchoolRank", components=[{"type": "UIDriveSchoolRank"}], children=[bg])


# ---- the prize wheel ------------------------------------------------------------------------------------
WHEEL_SLOTS = [(-210, 210), (0, 210), (210, 210), (210, 0), (210, -210), (0, -210), (-210, -210), (-210, 0)]


def turntable_item():
    return rect("TurntableItem", (0, 0), (180, 180), components=[
        {"type": "GOPBehaviour", "fields": {"PreAllocateSize": 8, "IncreaseAllocateSize": 4}},
        image("zhuanpan_ge"), {"type": "TurntableItem"}], children=[
        rect("Select", (0, 0), (196, 196), components=[image("zhuanpan_xuanzhong", ray=False, color="#FFFFFF00")]),
        rect("Icon", (0, 16), (100, 100), components=[image("icon_renminbi", ray=False, atlas="PropIcon")]),
        rect("Count", (0, -58), (170, 40), components=[text("", 28, "#6B4A2B")]),
        rect("GotIt", (0, 0), (150, 80), components=[image("yilingqu", ray=False)], active=False, children=[
            rect("Text", (0, 0), (150, 60), components=[text("已获得", 30, "#E03C2C")])]),
    ])


def turntable():
    slots = [rect(str(i + 1), pos, (180, 180)) for i, pos in enumerate(WHEEL_SLOTS)]
    bg = rect("BG", (0, 0), (700, 1000), components=[image("zhuanpan_di")], children=[
        rect("Title", (0, 440), (400, 70), components=[text("幸运转盘", 46, "#FFD84A")]),
        rect("RewardZone", (0, 60), (640, 640), children=slots),
        button("DrawBtn", "抽奖", (0, 60), (180, 180), "zhuanpan_anniu", 44),
        button("AdBtn", "免费抽2次", (0, 60), (180, 180), "zhuanpan_anniu", 32, children=[
            rect("AdIcon", (0, 55), (56, 44), components=[image("icon_shipin", ray=False)])]),
        rect("RemainCount", (0, -320), (500, 50), components=[text("", 32, "#FFFFFF", rich=True)]),
        rect("CloseBtn", (305, 440), (80, 80), components=[image("btn_guanbi")]),
        rect("StopEvent", (0, 0), (750, 1334), components=[plain("#00000000", ray=True)], active=False),
    ])
    return stretch("UITurntable", components=[{"type": "UITurntable"}], children=[bg])


def trees():
    return {
        os.path.join("View", "UIGameNotice.json"): game_notice(),
        os.path.join("View", "UIExam.json"): exam(),
        os.path.join("View", "UIClearExamCD.json"): clear_exam_cd(),
        os.path.join("Map", "UI", "title2.json"): effect("title2", True, "biaoti_guang", (520, 140)),
        **{os.path.join("Map", "UI", "Lv" + g + ".json"): seal(g) for g in "ABCD"},
        os.path.join("View", "UIDriveSchoolRank.json"): drive_school_rank(),
        os.path.join("View", "UITurntable.json"): turntable(),
        os.path.join("ViewItem", "TurntableItem.json"): turntable_item(),
        os.path.join("Map", "UI", "Victory.json"): effect("Victory", False, "shengli", (420, 200), 2.0, "#FFFFFF59"),
        os.path.join("Map", "UI", "Defeated.json"): effect("Defeated", False, "shibai_guang", (420, 200), 2.0, "#FFFFFF59"),
    }


def atlas_text():
    for extra in ["img_01", "img_02", "img_03", "img_04", "img_05"]:  # the rank emblems the panel sets
        if extra not in SPRITES:
            SPRITES.append(extra)
    return templates.grid_atlas(SPRITES)


def files():
    written = {rel: dump(tree) for rel, tree in trees().items()}
    return templates.with_atlas(written, ATLAS, atlas_text)


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
