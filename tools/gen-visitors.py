#!/usr/bin/env python3
"""Writes the visitors' content: the marmot's burrowing and standby figures, the repairman's flying
figure and the story book he leaves, their animator clips, the stranger's figure and his door, the
stranger's offer panel assets/View/UIBlackMan.json and its atlas assets/Atlas/Visitors.json.
Usage: python3 tools/gen-visitors.py [--out DIR] [--check]   (DIR defaults to assets/; the content test writes a copy)"""
import functools
import sys

import templates
from templates import dump

LAYER = "Scene"
ATLAS = "Visitors"
SPRITES = ["icon_shijian"]  # the clock beside the offer's time; the frame and buttons are the exam's


# ---- scene figures --------------------------------------------------------------------------------------
def node(name, pos=None, children=None, components=None):
    return templates.scene_node(name, LAYER, pos, children, components)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "curve": {"keys": [{"time": t, "value": v} for t, v in keys]}}


def clip(name, length, curves, loop=False):
    return {"name": name, "length": length, "loop": loop, "curves": curves}


def controller(name, clips):
    return {"name": name, "defaultState": clips[0]["name"], "clips": clips}


def animator(path):
    return {"type": "Animator", "fields": {"controller": path}}


def groundhog():
    """Pops out of the ground at a drop point and burrows back: the body rises and sinks."""
    rise = [(0.0, -1.0), (0.4, 0.3), (0.6, 0.0)]
    sink = [(0.0, 0.0), (0.2, 0.3), (0.6, -1.0)]
    ctrl = controller("Groundhog", [clip("groundhog_start", 0.6, [curve("body", "localPosition.y", rise)]),
                                    clip("groundhog_end", 0.6, [curve("body", "localPosition.y", sink)])])
    figure = node("Groundhog", children=[node("body", components=[animator("Anim/Groundhog")])])
    return ctrl, figure


def groundhog_standby():
    """Comes up at the standby point, idles with a slow bob and now and then shouts with a hop."""
    ctrl = controller("GroundhogStandby", [
        clip("standby_start", 0.8, [curve("body", "localPosition.y", [(0.0, -1.0), (0.6, 0.2), (0.8, 0.0)])]),
        clip("standby", 1.6, [curve("body", "localPosition.y", [(0.0, 0.0), (0.8, 0.1), (1.6, 0.0)])], loop=True),
        clip("shout", 1.0, [curve("body", "localPosition.y", [(0.0, 0.0), (0.3, 0.6), (0.6, 0.0), (1.0, 0.0)])]),
    ])
    figure = node("Groundhog_standby", children=[node("body", components=[animator("Anim/GroundhogStandby")])])
    return ctrl, figure


def shadiao():
    """Lands from above over the car, works on it, then lifts off carrying it by "carroot"."""
    body = "shadiao"
    ctrl = controller("Shadiao", [
        clip("shadiao_start", 1.0, [curve(body, "localPosition.y", [(0.0, 8.0), (1.0, 2.0)])]),
        clip("shadiao_middle", 2.0, [curve(body, "localPosition.y", [(0.0, 2.0), (0.5, 2.3), (1.0, 2.0),
                                                                     (1.5, 2.3), (2.0, 2.0)])]),
        clip("shadiao_end", 1.5, [curve(body, "localPosition.y", [(0.0, 2.0), (1.5, 12.0)])]),
    ])
    figure = node("shadiao", components=[animator("Anim/Shadiao")], children=[
        node(body, (0, 8, 0), children=[node("body_1", children=[node("carroot", (0, -1, 0))])])])
    return ctrl, figure


def skeleton(name, animations):
    data = {"name": name, "defaultAnimation": animations[0][0],
            "animations": [{"name": a, "duration": d, "playTimes": t} for a, d, t in animations]}
    template = {"name": name, "layer": LAYER,
                "components": [{"type": "SkeletonFigure", "fields": {"figure": "Skelvane/" + name}}]}
    return data, template


# ---- the stranger's offer panel -------------------------------------------------------------------------
# The offer panel's file writes an inactive node's flag after its rectangle.
rect = functools.partial(templates.rect, active_last=True)


def image(sprite, atlas, ray=True):
    return templates.atlas_image(atlas, sprite, ray)


def text(value, size, color, align=4, wrap=False):
    return templates.text(value, size, color, align, wrap)


def button(name, caption, pos, sprite):
    return rect(name, pos, (280, 96), components=[image(sprite, "Exam")], children=[
        rect("Text", (0, 0), (260, 80), components=[text(caption, 36, "#FFFFFF")])])


def black_man():
    """The offer: the stranger's words, the survey's time beside a clock, the rewards in one row and
    one button of the offer's state (accept, counting, collect); the hint under the frame pulses."""
    bg = rect("BG", (0, 40), (620, 760), components=[image("tanchuang_di", "Exam")], children=[
        rect("Content", (0, 200), (520, 240), components=[text("", 30, "#4A3B2A", align=0, wrap=True)]),
        rect("TimeIcon", (-60, 40), (48, 48), components=[image("icon_shijian", ATLAS, ray=False)]),
        rect("Time", (30, 40), (200, 48), components=[text("", 32, "#B9621C")]),
        rect("BoundsZone", (0, -110), (560, 160)),
        button("AcceptBtn", "接受调研", (0, -290), "btn_huang"),
        button("GetBtn", "领取报酬", (0, -290), "btn_lv"),
        button("CantGetBtn", "调研中", (0, -290), "btn_hui"),
        rect("CloseTips", (0, -430), (400, 40), components=[text("点击空白处关闭", 26, "#FFFFFF")]),
    ])
    return rect("UIBlackMan", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1),
                components=[{"type": "UIBlackMan"}], children=[bg])


def files():
    out = {}
    for ctrl, figure in (groundhog(), groundhog_standby(), shadiao()):
        out["Anim/%s.controller.json" % ctrl["name"]] = ctrl
        out["Map/items/%s.json" % figure["name"]] = figure
    out["Map/items/book.json"] = node("book")
    for name, animations in (("liaison_man", [("standby", 1.2, 0), ("walk", 0.8, 0)]),
                             ("liaison_man_door", [("door_close", 0.4, 1), ("door_open", 0.4, 1)])):
        data, template = skeleton(name, animations)
        out["Skelvane/%s.ske.json" % name] = data
        out["Skelvane/%s.json" % name] = template
    # The stranger's scene object carries his own class beside his figure.
    out["Skelvane/liaison_man.json"]["components"].append({"type": "GuestBlackMan"})
    out["View/UIBlackMan.json"] = black_man()
    written = {rel: dump(tree) for rel, tree in out.items()}
    return templates.with_atlas(written, ATLAS, lambda: templates.strip_atlas({s: (64, 64) for s in SPRITES}))


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
