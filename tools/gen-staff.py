#!/usr/bin/env python3
"""Writes the templates of the staff page's tile, the staff pop-up, the delivery panel, the batch-use
panel and the developer panel (assets/View/UIStaffMsg.json, UIDelivery.json, UIBatchUse.json,
UICheat.json, assets/ViewItem/StaffUIItem.json) and their atlas assets/Atlas/Staff.json, laid out for
the 750 x 1334 design screen. Run it after changing the layout; "--out DIR" writes the files under DIR
instead (a test compares them with the committed ones), "--check" only names those that differ."""
import os
import sys

import templates
from templates import dump, rect, stretch

ATLAS = "Staff"
# Sprite name -> native size in pixels.
SPRITES = {}


def sprite(name, size=(128, 128)):
    SPRITES.setdefault(name, size)
    return name


def image(name, size=(128, 128), ray=True, atlas=ATLAS, color=None, fill=None):
    if atlas == ATLAS:
        sprite(name, size)
    return templates.atlas_image(atlas, name, ray, color, fill)


def text(value, size=26, color="#FFFFFF", align=4, ray=False, wrap=False):
    """The staff files write the overflow last, and only for one-line text."""
    component = templates.text(value, size, color, align, wrap, ray)
    del component["fields"]["horizontalOverflow"]
    if not wrap:
        component["fields"]["horizontalOverflow"] = 1
    return component


def label(name, value, pos=(0, 0), size=(200, 40), font=26, color="#FFFFFF", align=4, active=True, wrap=False):
    return rect(name, pos, size, components=[text(value, font, color, align, wrap=wrap)], active=active)


def button(name, caption, pos, size=(240, 90), bg="btn_huang", font=32, active=True, children=None):
    kids = [label("Text", caption, (0, 0), (size[0] - 20, size[1] - 20), font, "#FFFFFF")] if caption else []
    return rect(name, pos, size, components=[image(bg, (240, 90))], children=kids + (children or []),
                active=active)


def close_button(name, pos):
    return rect(name, pos, (80, 80), components=[image("btn_guanbi", (80, 80))])


def panel(name, children):
    return rect(name, size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), components=[{"type": name}],
                children=children)


# ---- The staff page's tile (the grid copies it; 220 x 300 cells, three to a row) ----

def staff_tile():
    """210 x 262: the management window's staff grid places its cells at that size, three to a row."""
    item = rect("Item", (0, 0), (210, 262), components=[image("pic_yuangongdi", (210, 262))], children=[
        rect("ItemImage", (0, 28), (128, 128), components=[image("StaffIcon_teacher1", atlas="StaffIcon", ray=False)]),
        rect("TypeBG", (-55, 110), (90, 34), components=[image("pic_biaoqian1", (90, 34), ray=False)], children=[
            rect("TypeImage", (0, 0), (70, 26), components=[image("word_jiaolianbiaoshi", (70, 26), ray=False)])]),
        label("LevelText", "Lv.1", (45, 110), (80, 34), 24, "#FFFFFF"),
        rect("NewImage", (82, 72), (44, 44), components=[image("pic_new", (44, 44), ray=False)]),
        rect("SpecialImage", (-82, 72), (44, 44), components=[image("pic_teshu", (44, 44), ray=False)]),
        label("LevelTipsText", "可升级", (0, -22), (120, 28), 20, "#2EA420"),
        label("ItemName", "", (0, -52), (200, 32), 24, "#6B4A2B"),
        rect("Rest", (0, -80), (200, 26), children=[label("RestTimeText", "", (0, 0), (200, 26), 20, "#72E95F")]),
        label("TipsText", "可招募", (0, -80), (200, 26), 20, "#2EA420"),
        rect("Price", (0, -110), (180, 36), components=[image("pic_jiagedi", (180, 36), ray=False)], children=[
            rect("Icon", (-60, 0), (32, 32), components=[image("icon_jinbi", (32, 32), ray=False)]),
            label("Text", "0", (16, 0), (120, 32), 24, "#FFFFFF")]),
        rect("FillBG", (0, -110), (180, 32), components=[image("jindutiao_di", (180, 32), ray=False)], children=[
            rect("FillImage", (0, 0), (176, 28), components=[image("jindutiao_lan", (176, 28), ray=False, fill=0)]),
            label("Time", "", (0, 0), (176, 28), 20, "#FFFFFF")]),
    ])
    return rect("StaffUIItem", (0, 0), (210, 262), anchor=(0, 1), pivot=(0, 1),
                components=[{"type": "StaffUIItem"}], children=[item])


# ---- The staff pop-up ----

def staff_msg():
    staff_msg_block = rect("StaffMsg", (0, 250), (600, 260), children=[
        rect("BG", (-180, 0), (200, 220), components=[image("pic_touxiangdi", (200, 220), ray=False)], children=[
            rect("StaffImage", (0, 0), (128, 128), components=[image("StaffIcon_teacher1", atlas="StaffIcon", ray=False)])]),
        label("LevelText", "Lv.1", (10, 90), (120, 40), 30, "#E9A030", align=3),
        label("NameText", "", (150, 90), (200, 40), 32, "#6B4A2B", align=3),
        label("Des", "", (110, 20), (360, 80), 22, "#8A6B4F", align=0, wrap=True),
        label("RestText", "工作中", (110, -60), (360, 34), 24, "#2EA420", align=3),
    ])
    def level_block(name, caption, x):
        return rect(name, (x, 0), (280, 170), components=[image("pic_dengjidi", (280, 170), ray=False)], children=[
            label("Title", caption, (0, 60), (240, 34), 24, "#6B4A2B"),
            rect("Icon", (-40, 15), (36, 36), components=[image("icon_zhimingdu", (36, 36), ray=False)]),
            label("RewardText", "+0", (36, 15), (100, 36), 26, "#E9A030", align=3),
            label("Des", "", (0, -45), (250, 60), 20, "#8A6B4F", wrap=True),
        ])
    level_msg = rect("StaffLevelMsg", (0, 20), (600, 180), children=[
        level_block("CurrentLevel", "当前等级", -150), level_block("NextLevel", "下一等级", 150)])
    condition = rect("Condition", (0, -110), (560, 40), children=[
        rect("Image", (-150, 0), (20, 20), components=[image("lansedian", (20, 20), ray=False)]),
        label("Text", "", (10, 0), (480, 36), 24, "#508A4C")])
    qualifications = rect("Qualifications", (0, -160), (500, 44), children=[
        rect("BG", (0, 0), (480, 40), components=[image("jindutiao_di", (480, 40), ray=False)], children=[
            rect("FillImage", (0, 0), (470, 30), components=[{"type": "Slider", "fields": {
                "fillRect": "Fill Area/Fill", "interactable": False}}], children=[
                rect("Fill Area", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), children=[
                    rect("Fill", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1),
                         components=[image("jindutiao_lan", (470, 30), ray=False)])])]),
            label("Text", "", (0, 0), (300, 34), 24, "#FFFFFF")])])
    coin_button = lambda name, caption_pos: button(name, None, caption_pos, children=[
        rect("CoinImage", (-40, 0), (40, 40), components=[image("icon_jinbi", (40, 40), ray=False)]),
        label("CostText", "0", (20, 0), (140, 50), 30, "#FFFFFF")])
    bg = rect("BG", (0, 0), (640, 860), components=[image("tanchuang_di", (640, 860))], children=[
        label("Title", "员工信息", (0, 395), (300, 50), 36, "#FFFFFF"),
        staff_msg_block, level_msg, condition, qualifications,
        coin_button("LevelUpButton", (0, -250)),
        coin_button("GetButton", (0, -250)),
        button("GotoButton", "去签到", (0, -250), active=False),
        button("AdButton", "立即完成", (0, -250), bg="btn_lv", active=False, children=[
            rect("AdIcon", (-95, 0), (40, 40), components=[image("icon_shipin", (40, 40), ray=False)])]),
        button("AdMakeUpBtn", "看视频补足", (0, -345), (260, 80), bg="btn_lv", font=28, active=False, children=[
            rect("AdIcon", (-105, 0), (40, 40), components=[image("icon_shipin", (40, 40), ray=False)])]),
        rect("MakeUpTips", (0, -195), (400, 34), active=False, children=[
            label("Label", "还差", (-70, 0), (80, 34), 24, "#E96160"),
            label("CoinText", "0元", (30, 0), (160, 34), 24, "#E96160", align=3)]),
        label("FullText", "已满级", (0, -250), (300, 60), 36, "#E9A030", active=False),
        label("CloseTips", "点击空白处关闭", (0, -470), (400, 40), 26, "#FFFFFF"),
    ])
    return panel("UIStaffMsg", [bg])


# ---- The delivery panel and its row ----

def delivery_row():
    return rect("DeliveryItem", (0, 0), (600, 150), components=[image("pic_kuaididi", (600, 150))], children=[
        rect("ItemBG", (-210, 0), (130, 130), components=[image("pic_wupindi", (130, 130), ray=False)], children=[
            rect("ItemImage", (0, 0), (110, 110), components=[image("house", atlas="Ornament1", ray=False)]),
            rect("ReachGo", (40, 40), (50, 50), components=[image("pic_yidaoda", (50, 50), ray=False)]),
            rect("CountDown", (0, -48), (120, 32), components=[image("pic_daojishidi", (120, 32), ray=False)],
                 children=[label("CountDownText", "", (0, 0), (120, 30), 20, "#FFFFFF")])]),
        label("ItemName", "", (-20, 35), (220, 40), 28, "#6B4A2B", align=3),
        label("Des", "", (-20, -25), (220, 36), 22, "#8A6B4F", align=3),
        button("Button", "立即送达", (200, 0), (170, 70), bg="btn_lv", font=24),
        button("GotoBtn", "去看看", (200, 0), (170, 70), font=24, children=[
            rect("RedDot", (75, 28), (24, 24), components=[image("pic_hongdian", (24, 24), ray=False)])]),
    ])


def delivery():
    content = rect("Content", (0, 0), (0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                   children=[dict(delivery_row(), active=False)])
    scroll = rect("DeliveryScroll", (0, -40), (620, 760), components=[
        {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport", "horizontal": False}},
        {"type": "LoopListView", "fields": {"itemTemplates": ["Viewport/Content/DeliveryItem"], "itemSpacing": 12,
                                            "padding": 6}},
    ], children=[stretch("Viewport", components=[{"type": "RectMask2D"}], children=[content])])
    bg = rect("BG", (0, 0), (660, 940), components=[image("tanchuang_di", (660, 940))], children=[
        label("Title", "快递", (0, 430), (300, 50), 36, "#FFFFFF"), scroll])
    return panel("UIDelivery", [
        bg,
        close_button("CloseButton", (285, 425)),
        label("Tips", "暂时没有快递", (0, 0), (400, 50), 30, "#8A6B4F", active=False),
    ])


# ---- The batch-use panel ----

def batch_use():
    tile = rect("Item", (0, 0), (170, 200), components=[image("pic_wupindi", (170, 200), ray=False)], active=False,
                children=[rect("ItemIcon", (0, 20), (120, 120), components=[image("house", atlas="Ornament1", ray=False)]),
                          label("ItemName", "", (0, -75), (160, 36), 24, "#6B4A2B")])
    bg = rect("BG", (0, 0), (640, 760), components=[image("tanchuang_di", (640, 760))], children=[
        label("Title", "获得装饰", (0, 340), (300, 50), 36, "#FFFFFF"),
        tile,
        rect("ItemParent", (0, 40), (600, 460)),
        button("UseBtn", "一键使用", (0, -300)),
        close_button("BtnClose", (275, 335)),
    ])
    return panel("UIBatchUse", [bg])


# ---- The developer panel ----

def cheat_row(name, caption, y, controls):
    return rect(name, (0, y), (600, 90), children=[label("Label", caption, (-180, 0), (220, 50), 30, "#FFFFFF", align=3)]
                + controls)


def cheat():
    field = rect("InputField", (40, 0), (200, 70), components=[
        image("pic_shurukuang", (200, 70)),
        {"type": "InputField", "fields": {"textComponent": "Text", "placeholder": "Placeholder", "caret": "Caret",
                                          "characterLimit": 6, "contentType": 1}},
    ], children=[
        label("Text", "", (0, 0), (180, 60), 30, "#333333", align=3),
        label("Placeholder", "输入速度", (0, 0), (180, 60), 26, "#999999", align=3),
        rect("Caret", (0, 0), (3, 40), components=[{"type": "Image", "fields": {"color": "#333333",
                                                                               "raycastTarget": False}}]),
    ])
    zone = rect("FunctionZone", (0, 0), (660, 900), components=[image("tanchuang_di", (660, 900))], children=[
        label("Title", "开发者面板", (0, 410), (300, 50), 36, "#FFFFFF"),
        button("ConsoleBtn", "日志", (0, 300), (240, 80)),
        cheat_row("Coin", "金币", 190, [button("Add10000", "+10000", (150, 0), (220, 80))]),
        cheat_row("Gem", "知名度", 90, [button("Add100", "+100", (150, 0), (220, 80))]),
        cheat_row("Decoration", "装饰", -10, [button("AllUnlock", "全部解锁", (150, 0), (220, 80))]),
        cheat_row("Car", "车辆", -110, [button("AllUnlock", "全部解锁", (150, 0), (220, 80))]),
        cheat_row("GameSpeed", "速度", -210, [field, button("SetSpeed", "设置", (220, 0), (140, 80))]),
        cheat_row("ExamPeople", "学员", -310, [button("RandomSend", "随机10人", (150, 0), (220, 80))]),
    ])
    return panel("UICheat", [zone])


# Sprites the screens set at run time, besides those the templates name.
RUNTIME_SPRITES = {"pic_biaoqian2": (90, 34), "pic_biaoqian3": (90, 34), "word_shouqianbiaoshi": (70, 26),
                   "word_xiulibiaoshi": (70, 26), "pic-tiaojiandian1": (20, 20)}


def atlas_text():
    for name, size in RUNTIME_SPRITES.items():
        sprite(name, size)
    return templates.strip_atlas({name: SPRITES[name] for name in sorted(SPRITES)})


def files():
    written = {rel: dump(tree) for rel, tree in {
        os.path.join("ViewItem", "StaffUIItem.json"): staff_tile(),
        os.path.join("View", "UIStaffMsg.json"): staff_msg(),
        os.path.join("View", "UIDelivery.json"): delivery(),
        os.path.join("View", "UIBatchUse.json"): batch_use(),
        os.path.join("View", "UICheat.json"): cheat(),
    }.items()}
    return templates.with_atlas(written, ATLAS, atlas_text)


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
