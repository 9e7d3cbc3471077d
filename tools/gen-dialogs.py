#!/usr/bin/env python3
"""Writes the main screen's small reward dialogs (income, double profit, boost refill, drop pie) under
assets/View/ and their atlas assets/Atlas/Dialogs.json, laid out for the 750 x 1334 design screen. The
descriptions quote the tuning values they promise (read from assets/Cfg/GameConfig.json), so the text
on screen and what the dialog pays stay the same; rerun after changing the layout or those values.
"--out DIR" writes the files under DIR instead (a test compares them with the committed ones), "--check"
only names those that differ."""
import json
import os
import sys

import templates
from templates import ASSETS as ROOT, dump, rect

ATLAS = "Dialogs"
SPRITES = []  # in first-use order; the atlas lists them sorted

BROWN = "#6B4A2B"
WHITE = "#FFFFFF"
GOLD = "#C8781E"


def sprite(name):
    if name not in SPRITES:
        SPRITES.append(name)
    return name


def tuning(key, column):
    with open(os.path.join(ROOT, "Cfg", "GameConfig.json"), encoding="utf-8") as f:
        for row in json.load(f):
            if row.get("Key") == key:
                return row[column]
    raise SystemExit(f"GameConfig.json has no {key}")


def image(name, ray=True):
    return templates.atlas_image(ATLAS, sprite(name), ray)


def text(value, size, color, wrap=False):
    return templates.text(value, size, color, wrap=wrap)


def label(name, value, pos, size, font, color, wrap=False):
    return rect(name, pos, size, components=[text(value, font, color, wrap)])


def button(name, caption, x, y, art="btn_lv", ad=False, active=True):
    """A wide button with its caption; an advertisement button carries the video mark on its left."""
    children = [label("Text", caption, (18 if ad else 0, 2), (220, 56), 32, WHITE)]
    if ad:
        children.insert(0, rect("AdIcon", (-92, 2), (50, 40), components=[image("icon_shipin", ray=False)]))
    return rect(name, (x, y), (260, 96), components=[image(art)], children=children, active=active)


def frame(title, children, height=600):
    """The dialog's board with its title ribbon and close button; the panel adds its mask behind it."""
    top = height / 2
    return rect("BG", (0, 0), (600, height), components=[image("tanchuang_di")], children=[
        rect("biaoqian", (0, top - 10), (340, 96), components=[image("biaoqian", ray=False)], children=[
            label("Title", title, (0, 6), (300, 60), 40, WHITE)]),
        *children,
        rect("CloseBtn", (270, top - 20), (84, 84), components=[image("btn_guanbi")]),
    ])


def panel(cls, bg):
    return rect(cls, size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), components=[{"type": cls}], children=[bg])


def income_amount(icon_name, text_name, y=40):
    """A coin icon and "+amount" side by side; the panel centres the pair on the amount it writes."""
    return [rect(icon_name, (-60, y), (80, 80), components=[image("icon_jinbi", ray=False)]),
            label(text_name, "+0", (40, y), (260, 70), 52, GOLD)]


def get_income():
    bg = frame("持续收益", [
        label("Desc", "离开的这段时间，前台一直在为你收钱", (0, 150), (520, 80), 28, BROWN, wrap=True),
        *income_amount("CoinIcon", "IncomeText"),
        button("GetBtn", "领取", -140, -170, art="btn_huang"),
        # The advertisement pays UIGetIncome::kAdMultiple times the waiting income: the caption says so.
        button("AdBtn", "双倍领取", 140, -170, ad=True),
    ])
    return panel("UIGetIncome", bg)


def profit_x2():
    minutes = tuning("PROFIT_X2_ADD_SECOND", "IntValue") // 60
    bg = frame("双倍收益", [
        rect("Icon", (0, 70), (180, 180), components=[image("pic_shuangbei", ray=False)]),
        label("Desc", f"观看视频，{minutes}分钟内所有收益翻倍，可叠加", (0, -60), (520, 80), 28, BROWN, wrap=True),
        button("GetBuffBtn", "开启双倍", 0, -180, ad=True),
        button("AddBuffBtn", f"延长{minutes}分钟", 0, -180, ad=True, active=False),
    ])
    return panel("UIProfitx2", bg)


def full_boost():
    seconds = int(tuning("MAX_BOOST_TIME", "FloatValue"))
    bg = frame("加速用完了", [
        rect("Icon", (0, 70), (180, 180), components=[image("pic_jiasu", ray=False)]),
        label("Desc", f"观看视频，立即充满{seconds}秒加速时间", (0, -60), (520, 80), 28, BROWN, wrap=True),
        button("GetBuffBtn", "充满加速", 0, -180, ad=True),
    ])
    return panel("UIFullBoost", bg)


def drop_pie():
    bg = frame("天降馅饼", [
        rect("Pie", (0, 140), (200, 150), components=[image("pic_xianbing", ray=False)]),
        *income_amount("BoundsIcon", "BoundsValue", y=-20),
        button("FreeBtn", "免费领取", 0, -170, art="btn_huang"),
        button("EatBtn", "看视频领取", 0, -170, ad=True, active=False),
    ])
    return panel("UIDropPie", bg)


def files():
    written = {os.path.join("View", node["name"] + ".json"): dump(node)
               for node in (get_income(), profit_x2(), full_boost(), drop_pie())}
    return templates.with_atlas(written, ATLAS, lambda: templates.grid_atlas(sorted(SPRITES)))


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
