#!/usr/bin/env python3
"""Writes the settings panel's template assets/View/UISetting.json and its atlas assets/Atlas/Setting.json
(750 x 1334 design screen). Run it from anywhere after changing the layout;
"--out DIR" writes the files under DIR instead, "--check" only names those that differ."""
import os
import sys

import templates
from templates import dump, rect

ATLAS = "Setting"
SPRITES = ["biaoqian", "btn_guanbi", "pic_guan", "pic_kai", "tanchuang_di"]


def image(sprite, ray=True):
    assert sprite in SPRITES, sprite
    return templates.atlas_image(ATLAS, sprite, ray)


def text(value, size, color, ray=False):
    return templates.text(value, size, color, ray=ray)


def switch_row(name, caption, y):
    """A caption on the left and the switch "MusicBtn" on the right; the panel sets the switch's sprite."""
    return rect(name, (0, y), (480, 90), children=[
        rect("Label", (-110, 0), (220, 60), components=[text(caption, 34, "#6B4A2B")]),
        rect("MusicBtn", (130, 0), (150, 70), components=[image("pic_kai")]),
    ])


def link(name, caption, x):
    """A tappable text: its own graphic catches the tap."""
    return rect(name, (x, -190), (200, 56), components=[text(caption, 28, "#3A7BD5", ray=True)])


def panel():
    bg = rect("BG", (0, 0), (560, 560), components=[image("tanchuang_di")], children=[
        rect("biaoqian", (0, 250), (300, 90), components=[image("biaoqian", ray=False)], children=[
            rect("Title", (0, 4), (260, 60), components=[text("设置", 40, "#FFFFFF")])]),
        switch_row("BGM", "音乐", 90),
        switch_row("Sound", "音效", -30),
        link("User", "用户协议", -120),
        link("Privacy", "隐私政策", 120),
        rect("CloseBtn", (250, 250), (80, 80), components=[image("btn_guanbi")]),
    ])
    return rect("UISetting", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1),
                components=[{"type": "UISetting"}], children=[bg])


def files():
    written = {os.path.join("View", "UISetting.json"): dump(panel())}
    return templates.with_atlas(written, ATLAS, lambda: templates.strip_atlas({s: (128, 128) for s in SPRITES}))


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
