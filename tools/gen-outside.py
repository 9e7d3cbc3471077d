#!/usr/bin/env python3
"""Writes the outside school's and the daily sign-in's templates under assets/View and assets/ViewItem
and their atlas assets/Atlas/Outside.json (750 x 1334 design screen). The walkers' interface figures
under assets/Skelvane(UIX) come from tools/art/figures.py.
Usage: python3 tools/gen-outside.py [--out DIR] [--check]   (DIR defaults to assets/; the content test writes a copy)"""
import functools
import os
import sys

import templates
from templates import dump, plain

ATLAS = "Outside"
SPRITES = []  # filled by image(): every sprite a template names, in first-use order

# This screen's files write an inactive node's flag after its rectangle.
rect = functools.partial(templates.rect, active_last=True)
stretch = functools.partial(templates.stretch, active_last=True)


def image(sprite, ray=True, color=None):
    if sprite not in SPRITES:
        SPRITES.append(sprite)
    return templates.atlas_image(ATLAS, sprite, ray, color)


def text(value, size, color="#FFFFFF", align=4, wrap=False):
    return templates.text(value, size, color, align, wrap)


def button(name, caption, pos, size, sprite, font=34, children=None, active=True):
    """A button whose first child is its caption (the refill button's finger goes under it)."""
    return rect(name, pos, size, components=[image(sprite)], active=active, children=[
        rect("Text", (0, 0), (size[0] - 20, size[1] - 16), components=[text(caption, font)])] + (children or []))


# ---- the outside school ---------------------------------------------------------------------------------
def flyers_bar():
    """The leaflet bar: the count, the recovery countdown, the refill and the store level-up buttons."""
    return rect("FlyersBG", (60, 0), (600, 150), components=[image("chuandan_di", ray=False)], children=[
        rect("FlyerIcon", (-235, 20), (80, 80), components=[image("icon_chuandan", ray=False)]),
        rect("FlyerCountBg", (-130, 20), (130, 50), components=[image("shuliang_di", ray=False)], children=[
            rect("Text", (0, 0), (120, 44), components=[text("0/0", 30)])]),
        rect("Recover", (-170, -40), (220, 36), children=[
            rect("Caption", (-50, 0), (110, 36), components=[text("恢复", 24, "#FFF6E5")]),
            rect("RecoverTime", (50, 0), (110, 36), components=[text("", 24, "#FFC93C")])]),
        button("ADButton", "补充传单", (60, 0), (180, 96), "btn_lv", 30, children=[
            rect("AdIcon", (-70, 34), (56, 44), components=[image("icon_shipin", ray=False)], active=False)]),
        button("LevelUpButton", "门店升级", (220, 0), (150, 96), "btn_huang", 28, children=[
            rect("RedDot", (64, 36), (28, 28), components=[image("hongdian", ray=False)], active=False)]),
    ])


def outside_school():
    street = rect("Street", (0, -200), (750, 320), components=[image("jiedao", ray=False)])
    students = rect("Students", (0, 0), (750, 1334), children=[
        rect("targetPos", (0, -60), (10, 10))])
    bottom = rect("Bottom", (0, 110), (750, 220), anchor=(0.5, 0), pivot=(0.5, 0.5), children=[
        rect("ButtonClose", (-315, 0), (100, 100), components=[image("btn_fanhui")]),
        flyers_bar()])
    curtain_top = rect("TopImage", (0, 0), (750, 667), anchor=(0.5, 1), pivot=(0.5, 1),
                       components=[image("mubu_shang", ray=False)])
    curtain_bottom = rect("BottomImage", (0, 0), (750, 667), anchor=(0.5, 0), pivot=(0.5, 0),
                          components=[image("mubu_xia", ray=False)])
    bg = stretch("BG", components=[image("tiankong", ray=False)], children=[
        rect("RawImage", (0, 230), (750, 560), components=[{"type": "RawImage", "fields": {"raycastTarget": False}}]),
        street, students, bottom, curtain_top, curtain_bottom])
    return stretch("UIOutsideSchool", components=[{"type": "UIOutsideSchool"}], children=[bg])


def outside_student():
    """A walker: a clear tap area of his own standing on his feet (the pivot), his figure (added as the
    first child when he is born), the leaflet at his hand, the refusal bubble and the face mark over his
    head (children are placed from the middle of his area)."""
    return rect("OutsideStudent", (0, 0), (120, 210), pivot=(0.5, 0), components=[
        plain("#FFFFFF00", ray=True), {"type": "OutsideStudent"}], children=[
        rect("Flyer", (40, -10), (60, 60), components=[image("chuandan", ray=False), {"type": "CanvasGroup"}],
             active=False),
        rect("Dialog", (0, 160), (260, 90), components=[image("qipao", ray=False)], active=False, children=[
            rect("Text", (0, 6), (236, 70), components=[text("", 24, "#4A3B2A", wrap=True)])]),
        rect("Expression", (0, 135), (72, 72), components=[image("succeed", ray=False)], active=False),
    ])


# ---- the daily sign-in ----------------------------------------------------------------------------------
CELL_SPOTS = [(-228, 115), (-76, 115), (76, 115), (228, 115), (-152, -115), (0, -115), (152, -115)]


def sign_in_cell(day):
    """A day cell: today's glow behind it, its background, the reward icon (placed by the table's row)
    under the day label and the count, the got flag on top."""
    return rect(str(day), CELL_SPOTS[day - 1], (140, 200), components=[
        plain("#FFFFFF00", ray=True), {"type": "SignInItem"}], active=False, children=[
        rect("Selected", (0, 0), (156, 216), components=[image("qiandao_xuanzhong", ray=False)], active=False),
        rect("BGAfter", (0, 0), (140, 200), components=[image("qiandao_ge", ray=False)]),
        rect("BGBefore", (0, 0), (140, 200), components=[image("qiandao_ge_dao", ray=False)], active=False),
        rect("Icon", (0, 10), (90, 90), components=[image("icon_liwu", ray=False)]),
        rect("Day", (0, 78), (130, 40), components=[image("qiandao_tiao", ray=False)], children=[
            rect("Value", (0, 0), (124, 36), components=[text("", 24, "#4A3B2A")])]),
        rect("Count", (0, -76), (136, 36), components=[text("", 26)]),
        rect("GotFlag", (0, 0), (110, 80), components=[image("yiqiandao", ray=False)], active=False),
    ])


def sign_in():
    bg = rect("BG", (0, 0), (660, 800), components=[image("tanchuang_di")], children=[
        rect("Title", (0, 340), (400, 70), components=[text("每日签到", 44, "#4A3B2A")]),
        rect("RewardGroup", (0, 65), (620, 440), children=[sign_in_cell(d) for d in range(1, 8)]),
        rect("IsDouble", (-150, -200), (48, 48), components=[image("gouxuan_kuang")], children=[
            rect("Flag", (0, 0), (44, 44), components=[image("gouxuan", ray=False)])]),
        rect("DoubleTips", (40, -200), (320, 48), components=[plain("#FFFFFF00", ray=True)], children=[
            rect("Text", (0, 0), (320, 44), components=[text("观看视频双倍领取", 28, "#4A3B2A", align=3)])]),
        button("AdBtn", "双倍领取", (0, -310), (300, 100), "btn_huang", 36, children=[
            rect("AdIcon", (-120, 34), (56, 44), components=[image("icon_shipin", ray=False)])]),
        button("GetBtn", "领取", (0, -310), (300, 100), "btn_lv", 36, active=False),
        button("CantGetBtn", "明日再来", (0, -310), (300, 100), "btn_hui", 36, active=False),
        rect("CloseBtn", (290, 360), (80, 80), components=[image("btn_guanbi")]),
    ])
    return stretch("UISignIn", components=[{"type": "UISignIn"}], children=[bg])


def trees():
    return {
        os.path.join("View", "UIOutsideSchool.json"): outside_school(),
        os.path.join("ViewItem", "OutsideStudent.json"): outside_student(),
        os.path.join("View", "UISignIn.json"): sign_in(),
    }


def atlas_text():
    if "failed" not in SPRITES:
        SPRITES.append("failed")  # the refusal mark the walker sets
    return templates.grid_atlas(SPRITES)


def files():
    written = {rel: dump(tree) for rel, tree in trees().items()}
    return templates.with_atlas(written, ATLAS, atlas_text)


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
