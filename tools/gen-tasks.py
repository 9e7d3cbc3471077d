#!/usr/bin/env python3
"""Writes the templates of the tasks and achievements (750 x 1334 design screen): the guide-task dialog
View/UIGuideTask.json, the achievement window View/UIAchievement.json with its rows, the host dialog
View/UIDialog.json, the newspaper Map/UI/newpaper.json and the atlas Atlas/Task.json.
   python3 tools/gen-tasks.py [--out DIR] [--check]   (--check: write nothing; exit 1 when a file differs)"""
import functools
import json
import os
import sys

import templates
from templates import ASSETS as ROOT, dump, plain

ATLAS = "Task"
LEVELS = 6  # the achievement levels of Cfg/Achievement.json
SPRITES = sorted(
    ["tanchuang_di", "btn_guanbi", "btn_lv", "btn_huang", "biaoqian", "panel_renwudi1", "panel_renwudi2",
     "panel_weijiesuo", "pic_suo", "pic_dacheng", "pic_xuanzhong", "pic_yiwancheng", "pic_yilingqu", "pic_guang",
     "jindutiao_di", "jindutiao_lv", "btn_tujian", "pic_duihuakuang", "pic_baozhi", "icon_renwu",
     "pic_biaoqianhui"]
    + [f"touxiangdi{i}" for i in range(1, LEVELS + 1)] + [f"touxiang{i}" for i in range(1, LEVELS + 1)]
    + [f"title_text_{i}" for i in range(1, LEVELS + 1)] + [f"title_text{i}" for i in range(1, LEVELS + 1)]
    + [f"icon-diaoxiang{i}" for i in range(1, LEVELS + 1)] + [f"pic_biaoqian{i}" for i in range(1, LEVELS + 1)])


# The task screens' files write an inactive node's flag after its rectangle.
rect = functools.partial(templates.rect, active_last=True)
stretch = functools.partial(templates.stretch, active_last=True)


def image(sprite, ray=False, color=None):
    assert sprite in SPRITES, sprite
    return templates.atlas_image(ATLAS, sprite, ray, color, write_ray=True)


def text(value, size, color, align=4, ray=False):
    return templates.text(value, size, color, align, wrap=True, ray=ray)


def button(name, pos, size, sprite, caption, active=True):
    return rect(name, pos, size, components=[image(sprite, ray=True)], active=active,
                children=[rect("Text", (0, 2), (size[0] - 20, size[1] - 16), components=[text(caption, 32, "#FFFFFF")])])


def slider(pos, size):
    return rect("Progress", pos, size, components=[{"type": "Slider", "fields": {"fillRect": "Fill Area/Fill",
                                                                                  "interactable": False}}],
                children=[stretch("Background", [image("jindutiao_di")]),
                          stretch("Fill Area", children=[rect("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1),
                                                              components=[image("jindutiao_lv")])])])


def scroll_list(name, pos, size, row, horizontal, spacing, padding=0):
    """A masked scroll view whose content holds the inactive row template; the list makes rows from it."""
    content = rect("Content", size=(0, 0), anchor=(0, 1), anchor_max=(0, 1) if horizontal else (1, 1),
                   pivot=(0, 1), children=[row])
    return rect(name, pos, size, components=[
        plain("#00000000", ray=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": horizontal,
                                          "vertical": not horizontal, "inertia": False}},
        {"type": "LoopListView", "fields": {"itemTemplates": ["Content/" + row["name"]],
                                            "arrangement": 1 if horizontal else 0, "itemSpacing": spacing,
                                            "padding": padding}}], children=[content])


def prop_item_row():
    with open(os.path.join(ROOT, "ViewItem", "PropItem.json"), encoding="utf-8") as f:
        row = json.load(f)
    row["active"] = False
    row["rectTransform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1]})
    return row


# ---- guide-task dialog ----

def guide_task():
    des = rect("Des", (0, 120), (520, 260), children=[
        rect("TitleText", (0, 90), (500, 60), components=[text("任务1: 装点训练场", 36, "#6B4A2B")]),
        rect("Condition1", (0, 10), (500, 60), components=[plain("#F6E7CF")], children=[
            rect("Text", size=(480, 56), components=[text("购买雪糕筒", 30, "#6B4A2B")])]),
        rect("Condition2", (0, -70), (500, 60), children=[
            rect("Text", size=(480, 56), components=[text("任务进度（0/1）", 30, "#4B8749")])]),
    ])
    reward = rect("Reward", (0, -110), (520, 240), children=[
        rect("Label", (0, 90), (300, 40), components=[text("任务奖励", 28, "#8A6A4A")]),
        scroll_list("ItemScroll", (0, -30), (500, 180), prop_item_row(), True, 20, 10),
    ])
    bg = rect("BG", (0, 0), (600, 720), components=[image("tanchuang_di", ray=True)], children=[
        rect("biaoqian", (0, 330), (320, 90), components=[image("biaoqian")], children=[
            rect("Title", (0, 4), (280, 60), components=[text("主线任务", 40, "#FFFFFF")])]),
        des, reward,
        button("GotoBtn", (0, -290), (240, 90), "btn_huang", "前往"),
        button("GetBtn", (0, -290), (240, 90), "btn_lv", "领取", active=False),
        rect("CloseBtn", (270, 330), (80, 80), components=[image("btn_guanbi", ray=True)]),
    ])
    return stretch("UIGuideTask", [{"type": "UIGuideTask"}], [bg])


# ---- achievement window ----

def ach_task_row():
    return rect("AchTaskItem", (0, 0), (620, 130), anchor=(0, 1), pivot=(0, 1), active=False,
                components=[{"type": "AchTaskItem"}], children=[
        stretch("BG", [image("panel_renwudi2", ray=True)]),
        rect("TaskName", (-110, 36), (360, 40), components=[text("累计结业20名学员", 28, "#6B4A2B", align=3)]),
        slider((-110, -4), (360, 20)),
        rect("ProgressText", (-110, -36), (360, 32), components=[text("0/20", 24, "#8A6A4A")]),
        rect("RewardItemParent", (110, 50), (200, 100), pivot=(0, 1)),
        rect("GetImageItemParent", (210, 0), (180, 100), active=False),
        rect("FinishGo", (250, 0), (100, 100), components=[image("pic_yiwancheng")], active=False),
        rect("GetImage", (0, 0), (60, 60), components=[image("pic_yilingqu")], active=False),
        rect("PropBg", (0, 0), (120, 120), active=False, children=[
            rect("Light", size=(120, 120), components=[image("pic_guang")])]),
    ])


def ach_title_cell():
    return rect("AchTitleItem", (0, 0), (120, 150), anchor=(0, 1), pivot=(0, 1), active=False,
                components=[{"type": "AchTitleItem"}], children=[
        rect("ItemBG", (0, 10), (110, 110), components=[image("touxiangdi1", ray=True)]),
        rect("SelectGO", (0, 10), (120, 120), components=[image("pic_xuanzhong")], active=False),
        rect("ItemHuman", (0, 14), (90, 90), components=[image("touxiang1")]),
        rect("TextImage", (0, -55), (116, 34), components=[image("title_text_1")]),
        rect("ReachImage", (36, 46), (44, 44), components=[image("pic_dacheng")], active=False),
        rect("LockedGO", (0, 10), (50, 60), components=[image("pic_suo")], active=False),
    ])


def achievement():
    bg = rect("BG", (0, -20), (690, 1120), components=[image("tanchuang_di", ray=True)], children=[
        rect("biaoqian", (0, 540), (320, 90), components=[image("biaoqian")], children=[
            rect("Title", (0, 4), (280, 60), components=[text("成就", 40, "#FFFFFF")])]),
        rect("ZhengShuImage", (0, 330), (560, 300), components=[{"type": "RawImage", "fields": {"raycastTarget": False}}]),
        rect("AchAtlasBtn", (270, 430), (96, 96), components=[image("btn_tujian", ray=True)]),
        scroll_list("AchTitleScroll", (0, 105), (640, 150), ach_title_cell(), True, 10, 10),
        scroll_list("AchTaskScroll", (0, -275), (640, 580), ach_task_row(), False, 12, 6),
    ])
    notice = stretch("GetTitleNotice", [plain("#000000B0", ray=True)], active=False)
    return stretch("UIAchievement", [{"type": "UIAchievement"}], [
        bg, rect("CloseButton", (310, 520), (80, 80), components=[image("btn_guanbi", ray=True)]), notice])


def curve(path, prop, keys):
    return {"path": path, "property": prop, "curve": {"keys": [{"time": t, "value": v} for t, v in keys]}}


def newspaper_controller():
    """The newspaper spins in while it grows, in one second."""
    grow = [(0.0, 0.1), (1.0, 1.0)]
    return {"name": "newpaper", "defaultState": "newpaper", "clips": [{
        "name": "newpaper", "length": 1.0, "loop": False,
        "curves": [curve("bg", "localScale.x", grow), curve("bg", "localScale.y", grow),
                   curve("bg", "localEulerAngles.z", [(0.0, 720.0), (1.0, 0.0)])]}]}


def newspaper():
    return rect("newpaper", (0, 0), (600, 760), components=[
        {"type": "Animator", "fields": {"controller": "Map/UI/newpaper"}}],
        children=[rect("bg", size=(600, 760), components=[image("pic_baozhi")], children=[
            rect("main", size=(560, 720), children=[
                rect("title", (0, 120), (460, 120), components=[image("title_text1")]),
                rect("Caption", (0, -160), (480, 80), components=[text("称号达成", 40, "#4A3520")])])])])


# ---- achievement atlas page (a page of the collection book) ----

def atlas_cell():
    return rect("AchAtlasItem", (0, 0), (200, 250), anchor=(0, 1), pivot=(0, 1), active=False,
                components=[{"type": "AchAtlasItem"}], children=[
        rect("Item", size=(200, 250), children=[
            rect("ItemBg", (0, -95), (180, 50), components=[image("pic_biaoqianhui")]),
            rect("ItemImage", (0, 25), (128, 128), components=[image("icon-diaoxiang1")]),
            rect("TitleName", (0, -95), (170, 40), components=[text("初出茅庐", 26, "#FFFFFF")]),
            rect("GetText", (0, 105), (170, 34), components=[text("未达成", 24, "#898989")])])])


def achievement_page():
    grid = rect("AchTitleScroll", (0, 120), (640, 560), components=[
        plain("#00000000", ray=True),
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": False, "vertical": True,
                                          "inertia": False}},
        {"type": "LoopGridView", "fields": {"itemTemplates": ["Content/AchAtlasItem"], "cellSize": [200, 250],
                                            "spacing": [20, 20], "columnCount": 3}}],
        children=[rect("Content", size=(0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0, 1),
                       children=[atlas_cell()])])
    last = rect("LastBg", (0, -330), (640, 300), components=[plain("#F6E7CF")], children=[
        rect("LastTitleImage", (0, 20), (128, 128), components=[image("icon-diaoxiang6")]),
        rect("GetText", (0, -120), (300, 40), components=[text("未达成", 28, "#8f8f8f")])])
    return rect("AchievementPageItem", size=(660, 1000), components=[{"type": "AchievementPageItem"}],
                children=[grid, last])


# ---- host dialog ----

def dialog():
    box = rect("ContentBG", (60, 380), (600, 260), anchor=(0.5, 0), components=[image("pic_duihuakuang")],
               active=False, children=[
        rect("Value", (0, -6), (540, 210), components=[text("", 30, "#4A3520", align=0)])])
    return stretch("UIDialog", [{"type": "UIDialog"}], [
        rect("SkelvaneRoot", (150, 200), (10, 10), anchor=(0, 0)), box])


def sprite_size(name):
    """The sprites the panels show at their native size get the size they are drawn at."""
    if name.startswith("touxiang") and not name.startswith("touxiangdi"):
        return (90, 90)
    if name.startswith("title_text_"):
        return (116, 34)
    return (128, 128)


def files():
    written = {
        "View/UIGuideTask.json": dump(guide_task()),
        "View/UIAchievement.json": dump(achievement()),
        "View/UIDialog.json": dump(dialog()),
        "ViewItem/AchievementPageItem.json": dump(achievement_page()),
        "Map/UI/newpaper.json": dump(newspaper()),
        "Map/UI/newpaper.controller.json": dump(newspaper_controller()),
    }
    return templates.with_atlas(written, ATLAS, lambda: templates.grid_atlas(SPRITES, size_of=sprite_size))


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
