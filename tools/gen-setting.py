#!/usr/bin/env python3
"""Writes the settings panel's template assets/View/UISetting.json and its atlas assets/Atlas/Setting.json
(750 x 1334 design screen). Run it from anywhere after changing the layout."""
import json
import os

from artsources import drawn_by_gen_art, nine_sliced

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
ATLAS = "Setting"
SPRITES = ["biaoqian", "btn_guanbi", "pic_guan", "pic_kai", "tanchuang_di"]


def rect(name, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, components=None,
         children=None):
    n = {"name": name, "layer": "UI",
         "rectTransform": {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
                           "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)}}
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite, ray=True):
    assert sprite in SPRITES, sprite
    fields = {"m_Atlas": "Atlas/" + ATLAS, "m_AtlasName": ATLAS, "m_SpriteName": sprite}
    if not ray:
        fields["raycastTarget"] = False
    if nine_sliced(ATLAS, sprite):
        fields["type"] = 1
    return {"type": "AtlasImage", "fields": fields}


def text(value, size, color, ray=False):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": 4,
                                       "horizontalOverflow": 1, "raycastTarget": ray}}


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


def atlas():
    lines = [f'  {{"name": "{s}", "rect": [{i * 128}, 0, 128, 128]}}' for i, s in enumerate(SPRITES)]
    return '{"sprites": [\n' + ",\n".join(lines) + "\n]}\n"


def main():
    with open(os.path.join(ROOT, "View", "UISetting.json"), "w", encoding="utf-8") as f:
        json.dump(panel(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    if not drawn_by_gen_art(ATLAS):
        with open(os.path.join(ROOT, "Atlas", ATLAS + ".json"), "w", encoding="utf-8") as f:
            f.write(atlas())


if __name__ == "__main__":
    main()
