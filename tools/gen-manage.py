#!/usr/bin/env python3
"""Writes the management screens' templates (assets/View/UIDriveManager.json, UIItemMsg.json, UIPropInfo.json)
and their atlas assets/Atlas/Manage.json, laid out on the 750 x 1334 design screen. Run it from the
repository root after changing the layout; "--out DIR" writes the files under DIR instead (a test compares
them with the committed ones), "--check" only names those that differ.

The window's three page hosts carry their recycling list or grid and the row templates; the staff page's
tile lives in staff_tile() so that the staff screens can shape it here."""
import json
import os
import sys

import templates
from templates import ASSETS as ROOT, dump, rect, stretch

ATLAS = "Manage"
SPRITES = ["btn_anniu", "btn_guanbi", "btn_huang", "btn_lan", "guanli_di", "hongdian", "item_di",
           "item_mask", "jiantou", "pic_new", "pic_select", "pic_shiyong", "tab_off", "tab_on", "tanchuang_di",
           "tiao_di", "xiala_di"]
BROWN = "#6B4A2B"
WHITE = "#FFFFFF"


def image(sprite, ray=True, atlas=ATLAS, color=None):
    if atlas == ATLAS:
        assert sprite in SPRITES, sprite
    return templates.atlas_image(atlas, sprite, ray, color)


def clear(ray=True):
    """An invisible graphic: it catches taps (or only sizes a node)."""
    return templates.plain("#00000000", ray)


def text(value, size, color=BROWN, align=4, ray=False, rich=False):
    return templates.text(value, size, color, align, ray=ray, rich=rich or None)


def label(name, value, pos, size, font, color=BROWN, align=4, rich=False, active=True):
    return rect(name, pos, size, components=[text(value, font, color, align, rich=rich)], active=active)


def scroll_view(horizontal):
    """The scroll components of a list host: its rows live in "Viewport/Content"."""
    return {"type": "ScrollRect", "fields": {"content": "Viewport/Content", "viewport": "Viewport",
                                             "horizontal": horizontal, "vertical": not horizontal}}


def viewport(rows, horizontal=False):
    """A clipping viewport over the host with the content the list sizes (top or left anchored)."""
    if horizontal:
        content = rect("Content", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5), children=rows)
    else:
        content = rect("Content", size=(0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), children=rows)
    return stretch("Viewport", components=[clear(), {"type": "RectMask2D"}], children=[content])


def loop_list(template_names, horizontal, spacing, padding=0):
    return {"type": "LoopListView", "fields": {
        "itemTemplates": ["Viewport/Content/" + t for t in template_names],
        "arrangement": 1 if horizontal else 0, "itemSpacing": spacing, "padding": padding}}


def loop_grid(template_name, cell, spacing, padding, columns):
    return {"type": "LoopGridView", "fields": {
        "itemTemplates": ["Viewport/Content/" + template_name], "cellSize": list(cell),
        "spacing": list(spacing), "padding": list(padding), "columnCount": columns}}


# ---- tiles and rows -------------------------------------------------------------------------------------

def coin(name, pos, size=(40, 40)):
    return rect(name, pos, size, components=[image("icon_renminbi", ray=False, atlas="PropIcon")])


def tile_looks(get_children, price_font=26):
    """The locked, buyable and owned looks shared by car tiles and ornament cells."""
    return [
        rect("UnFind", size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), children=[
            stretch("MaskImage", components=[image("item_mask", ray=False, color="#000000A0")]),
            label("LockText", "未解锁", (0, -100), (180, 36), 24, WHITE)]),
        rect("UnGet", (0, -100), (190, 44), components=[image("tiao_di", ray=False)], children=[
            coin("Image", (-40, 0)),
            rect("PriceText", (10, 0), (110, 40),
                 components=[text("0", price_font, "#FDB25A")])]),
        rect("Get", (0, -100), (190, 44), components=[image("tiao_di", ray=False)], children=get_children),
    ]


def car_tile():
    item = rect("Item", (0, 0), (210, 262), components=[image("item_di")], children=[
        rect("ItemImage", (0, 30), (170, 120), components=[image("car_1001", ray=False, atlas="CarIcon")]),
        rect("BrandImage", (-50, 112), (36, 36), components=[image("logo_antu", ray=False, atlas="CarLogo")]),
        rect("ItemName", (14, 112), (110, 36), components=[text("", 24)]),
        rect("ItemModel", (0, -52), (196, 34), components=[text("", 22)]),
        *tile_looks([label("Text", "已拥有", (0, 0), (180, 40), 24, "#3F8F3A")]),
        rect("NewImage", (80, 112), (50, 30), components=[image("pic_new", ray=False)], active=False),
    ])
    return rect("CarUIItem", (0, 0), (210, 262), anchor=(0, 1), pivot=(0, 1),
                components=[clear(False), {"type": "CarUIItem"}], children=[item], active=False)


def staff_tile():
    """The staff page's tile with the child names its rows look up; the staff screens own its look."""
    item = rect("Item", (0, 0), (210, 262), components=[image("item_di")], children=[
        rect("ItemImage", (0, 30), (150, 150), components=[clear(False)]),
        rect("ItemName", (0, 112), (190, 36), components=[text("", 24)]),
        rect("LevelText", (-60, 80), (80, 30), components=[text("", 20)]),
        rect("TypeBG", (60, 80), (80, 30), components=[clear(False)], children=[
            rect("TypeImage", (0, 0), (70, 26), components=[clear(False)])]),
        rect("Rest", (0, -60), (190, 30), children=[rect("RestTimeText", (0, 0), (190, 30),
                                                          components=[text("", 20)])]),
        rect("TipsText", (0, -80), (190, 30), components=[text("", 20)]),
        rect("LevelTipsText", (0, -80), (190, 30), components=[text("", 20)]),
        rect("NewImage", (80, 112), (50, 30), components=[image("pic_new", ray=False)], active=False),
        rect("SpecialImage", (-80, 112), (40, 40), components=[clear(False)], active=False),
        rect("Price", (0, -106), (190, 40), components=[image("tiao_di", ray=False)], children=[
            coin("Image", (-40, 0)), rect("Text", (10, 0), (110, 36), components=[text("0", 24, "#FDB25A")])]),
        rect("FillBG", (0, -106), (190, 24), components=[image("tiao_di", ray=False)], children=[
            rect("FillImage", (0, 0), (186, 20), components=[image("btn_lan", ray=False)]),
            rect("Time", (0, 0), (186, 22), components=[text("", 18, WHITE)])]),
    ])
    return rect("StaffUIItem", (0, 0), (210, 262), anchor=(0, 1), pivot=(0, 1),
                components=[clear(False)], children=[item], active=False)


def ornament_cell():
    get = [label("Text", "已购买", (0, 0), (180, 40), 24, "#b9b9b9"),
           rect("UseImage", (60, 0), (36, 36), components=[image("pic_shiyong", ray=False)]),
           rect("Select", (-66, 0), (36, 36), components=[image("pic_select", ray=False)], active=False)]
    item = rect("Item", (0, 0), (160, 232), components=[image("item_di")], children=[
        rect("ItemImage", (0, 24), (120, 120), components=[image("desk", ray=False, atlas="Ornament1")]),
        rect("ItemName", (0, -54), (156, 34), components=[text("", 22)]),
        *tile_looks(get, price_font=24),
        rect("Delivery", (0, -100), (150, 44), components=[image("btn_lan", ray=False)], children=[
            label("Text", "配送中", (0, 0), (140, 40), 22, WHITE)]),
        rect("RedImage", (66, 100), (26, 26), components=[image("hongdian", ray=False)], active=False),
        rect("NewImage", (50, 100), (50, 30), components=[image("pic_new", ray=False)], active=False),
    ])
    for look in item["children"]:
        if look["name"] in ("UnGet", "Get"):
            look["rectTransform"]["sizeDelta"] = [150, 44]
    return rect("OrnamentItem", (0, 0), (160, 232), anchor=(0, 0.5), pivot=(0, 0.5),
                components=[clear(False), {"type": "OrnamentItem"}], children=[item], active=False)


def ornament_row():
    """One ornament type: its title and the horizontal list of its levels (the list is the row's own)."""
    return rect("OrnamentListItem", (0, 0), (0, 290), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                components=[clear(), scroll_view(True), loop_list(["OrnamentItem"], True, 12, 10),
                            {"type": "OrnamentListItem"}],
                children=[
                    rect("TitleBG", (0, -24), (693, 46), anchor=(0.5, 1), components=[image("tiao_di", ray=False)]),
                    rect("ItemName", (20, -24), (400, 40), anchor=(0, 1), pivot=(0, 0.5),
                         components=[text("", 28, BROWN, align=3)]),
                    rect("Viewport", (0, -26), (0, -52), anchor=(0, 0), anchor_max=(1, 1),
                         components=[clear(), {"type": "RectMask2D"}],
                         children=[rect("Content", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5),
                                        children=[ornament_cell()])]),
                ], active=False)


def suit_row():
    return rect("OrnamentSuitItem", (0, 0), (0, 44), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                components=[image("xiala_di"), {"type": "OrnamentSuitItem"}],
                children=[label("Text", "", (0, 0), (172, 40), 18)], active=False)


def batch_bar():
    """The batch-use bar below the ornament list (shown once batch use is unlocked)."""
    suit = rect("Suit", (-250, 14), (176, 53), anchor=(0.5, 0), pivot=(0.5, 0),
                components=[image("xiala_di"), scroll_view(False), loop_list(["OrnamentSuitItem"], False, 2)],
                children=[
                    rect("Viewport", (0, 26.5), (0, -53), anchor=(0, 0), anchor_max=(1, 1),
                         components=[clear(), {"type": "RectMask2D"}],
                         children=[rect("Content", size=(0, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1),
                                        children=[suit_row()])]),
                    rect("SuitBtn", (0, 26.5), (176, 53), anchor=(0.5, 0), components=[image("btn_huang")],
                         children=[label("Label", "套装", (-16, 0), (120, 40), 24, WHITE),
                                   rect("Image", (60, 0), (28, 20), components=[image("jiantou", ray=False)])]),
                    rect("Scrollbar", (-6, 26.5), (8, -53), anchor=(1, 0), anchor_max=(1, 1), children=[
                        stretch("Sliding Area", children=[
                            rect("Handle", (0, 0), (8, 60), components=[image("tiao_di", ray=False)],
                                 active=False)])]),
                ])
    return rect("BatchUse", (0, -4), (693, 78), anchor=(0.5, 0), pivot=(0.5, 1), children=[
        rect("BatchUseBtn", (200, 0), (200, 66), components=[image("btn_huang")],
             children=[label("Text", "批量使用", (0, 0), (190, 50), 28, WHITE)]),
        rect("UseBtn", (200, 0), (200, 66), components=[image("btn_lan")],
             children=[label("Text", "(0/0)", (0, 0), (190, 50), 28, WHITE)], active=False),
        rect("CancelBtn", (0, 0), (160, 66), components=[image("btn_anniu")],
             children=[label("Text", "取消", (0, 0), (150, 50), 28, WHITE)], active=False),
        suit,
    ])


def page_host(name, list_component, rows, extra_children=(), components=()):
    """A page's object: hidden until the window shows the page (a page's shown state follows it)."""
    return rect(name, (0, 0), (693, 940), anchor=(0.5, 1), pivot=(0.5, 1),
                components=[clear(), scroll_view(False), list_component, *components],
                children=[viewport(rows), *extra_children], active=False)


# ---- the management window --------------------------------------------------------------------------------

def tab(name, caption, x):
    def look(state, sprite, color):
        return stretch(state, components=[image(sprite, ray=False)],
                       children=[label("Value", caption, (0, 0), (190, 60), 32, color)])
    return rect(name, (x, 0), (215, 86), components=[clear()],
                children=[look("Down", "tab_on", WHITE), look("UnDown", "tab_off", BROWN)])


def drive_manager():
    pages = rect("Page", (0, -58), (693, 940), anchor=(0.5, 0.5), children=[
        page_host("OrnamentPageItem", loop_list(["OrnamentListItem"], False, 10, 6), [ornament_row()],
                  [batch_bar()], [{"type": "OrnamentPageItem"}]),
        page_host("CarPageItem", loop_grid("CarUIItem", (210, 262), (21, 18), (10, 10), 3), [car_tile()],
                  components=[{"type": "CarPageItem"}]),
        page_host("StaffPageItem", loop_grid("StaffUIItem", (210, 262), (21, 18), (10, 10), 3), [staff_tile()]),
    ])
    bg = rect("BG", (0, -20), (720, 1160), components=[image("guanli_di")], children=[
        rect("SwitchBtns", (0, 500), (690, 90), children=[
            tab("Ornament", "装饰", -230), tab("Car", "车辆", 0), tab("Staff", "员工", 230)]),
        rect("RedDots", (0, 500), (690, 90), children=[
            rect(n, (x + 95, 35), (30, 30), components=[image("hongdian", ray=False)], active=False)
            for n, x in (("OrnamentRed", -230), ("CarRed", 0), ("StaffRed", 230))]),
        pages,
        rect("CloseBtn", (330, 560), (80, 80), components=[image("btn_guanbi")]),
    ])
    return stretch("UIDriveManager", components=[{"type": "UIDriveManager"}], children=[bg])


# ---- the item pop-up -----------------------------------------------------------------------------------------

def reward_row(index, y, icon):
    return rect(f"Dian{index}", (0, y), (560, 46), children=[
        rect(f"RewardText{index}", (-150, 0), (220, 40), components=[text("", 26, BROWN, align=5)]),
        rect(f"CurrencyImage{index}", (-10, 0), (40, 40), components=[image(icon, ray=False, atlas="PropIcon")]),
        rect(f"RewardCountText{index}", (110, 0), (180, 40), components=[text("", 26, "#F3933D", align=3)]),
    ])


def prop_row_template():
    with open(os.path.join(ROOT, "ViewItem", "PropItem.json"), encoding="utf-8") as f:
        row = json.load(f)
    row["active"] = False
    # icon and count both inside the row, so that the list's mask keeps the count
    for child in row["children"]:
        if child["name"] == "Image":
            child["rectTransform"]["anchoredPosition"] = [0, 14]
            child["rectTransform"]["sizeDelta"] = [80, 80]
        if child["name"] == "Text":
            child["rectTransform"]["anchoredPosition"] = [0, -44]
            child["rectTransform"]["sizeDelta"] = [140, 32]
    row["rectTransform"]["anchorMin"] = [0, 0.5]
    row["rectTransform"]["anchorMax"] = [0, 0.5]
    row["rectTransform"]["pivot"] = [0, 0.5]
    return row


def item_msg():
    car = rect("CarMsg", (0, 250), (600, 420), children=[
        rect("CarImage", (0, 75), (300, 200), components=[image("car_1001", ray=False, atlas="CarIcon")]),
        rect("BrandImage", (-120, -55), (50, 50), components=[image("logo_antu", ray=False, atlas="CarLogo")]),
        rect("BrandText", (20, -55), (260, 44), components=[text("", 32)]),
        rect("Des", (0, -140), (560, 60), components=[text("", 22, "#8A6A4A")]),
    ])
    ornament = rect("OrnamentMsg", (0, 250), (600, 420), children=[
        rect("BG", (0, 55), (200, 200), components=[image("item_di", ray=False)], children=[
            rect("ItemImage", (0, 0), (170, 170), components=[image("desk", ray=False, atlas="Ornament1")])]),
        rect("ItemNameText", (0, -75), (400, 44), components=[text("", 32)]),
        rect("ItemDes", (0, -140), (560, 60), components=[text("", 22, "#8A6A4A")]),
        rect("Delivery", (0, -580), (560, 60), active=False, children=[
            label("Label", "配送中", (-200, 0), (120, 40), 24),
            rect("DeliveryTimeText", (-40, 0), (200, 40), components=[text("00:00", 28, "#F3933D")]),
            rect("AdDeliveryBtn", (180, 0), (190, 56), components=[image("btn_lan")],
                 children=[label("Text", "立即送达", (0, 0), (180, 44), 24, WHITE)]),
        ]),
    ])
    need = rect("NeedProp", (0, -120), (560, 150), children=[
        label("Label", "所需道具", (0, 58), (300, 34), 22),
        rect("ItemScroll", (0, -17), (540, 116),
             components=[clear(), scroll_view(True), loop_list(["PropItem"], True, 16, 10)],
             children=[stretch("Viewport", components=[clear(), {"type": "RectMask2D"}], children=[
                 rect("Content", size=(0, 0), anchor=(0, 0), anchor_max=(0, 1), pivot=(0, 0.5),
                      children=[prop_row_template()])])]),
    ])
    detail = rect("ItemDetail", (0, -40), (600, 380), children=[
        rect("ItemMsg", (0, 60), (600, 160), children=[reward_row(1, 30, "icon_zhimingdu"), reward_row(2, -20, "icon_renminbi"),
                                                         rect("Dian3", (0, -60), (560, 46), active=False)]),
        need,
    ])
    buy = rect("Button", (0, -330), (260, 86), components=[image("btn_huang")], children=[
        rect("Currency", (-40, 0), (44, 44), components=[image("icon_renminbi", ray=False, atlas="PropIcon")]),
        rect("CostText", (20, 0), (160, 50), components=[text("0", 32, WHITE)]),
    ])
    bg = rect("BG", (0, 0), (660, 880), components=[image("tanchuang_di")], children=[
        car, ornament, detail,
        label("CloseTips", "点击空白处关闭", (0, -500), (400, 40), 26, WHITE),
        label("GetText", "已拥有", (0, -330), (260, 60), 32, "#3F8F3A", active=False),
        label("UsingText", "使用中", (0, -330), (260, 60), 32, "#F3933D", active=False),
        buy,
        rect("UseButton", (0, -330), (260, 86), components=[image("btn_lan")], active=False,
             children=[label("Text", "使用", (0, 0), (240, 60), 32, WHITE)]),
        rect("AdMakeUpBtn", (0, -405), (300, 60), components=[image("btn_lan")], active=False,
             children=[label("Text", "看视频补足差价", (0, 0), (290, 50), 24, WHITE)]),
        rect("MakeUpTips", (0, -262), (500, 40), active=False, children=[
            label("Label", "还差", (-60, 0), (80, 36), 22),
            rect("CoinCount", (40, 0), (160, 36), components=[text("", 22, "#E96160", align=3)])]),
    ])
    return stretch("UIItemMsg", components=[{"type": "UIItemMsg"}], children=[bg])


# ---- the prop info pop-up ----------------------------------------------------------------------------------

def prop_info():
    bg = rect("BG", (0, 0), (560, 520), components=[image("tanchuang_di")], children=[
        rect("IconBG", (-170, 150), (150, 150), components=[image("item_di", ray=False)], children=[
            rect("Icon", (0, 0), (110, 110), components=[image("icon_renminbi", ray=False, atlas="PropIcon")])]),
        rect("Name", (60, 190), (280, 50), components=[text("", 34, BROWN, align=3)]),
        rect("Desc", (60, 120), (280, 80), components=[text("", 22, "#8A6A4A", align=3)]),
        rect("Effect", (0, -10), (500, 80), children=[
            rect("Value", (0, 0), (500, 80), components=[text("", 24, BROWN, align=3, rich=True)])]),
        rect("GetWay", (0, -100), (500, 80), children=[
            rect("Value", (0, 0), (500, 80), components=[text("", 24, BROWN, align=3, rich=True)])]),
        rect("OwnLabel", (0, -200), (500, 44), components=[text("", 26, "#F3933D")]),
    ])
    return stretch("UIPropInfo", components=[{"type": "UIPropInfo"}], children=[bg])


def files():
    written = {os.path.join("View", name + ".json"): dump(tree) for name, tree in (
        ("UIDriveManager", drive_manager()), ("UIItemMsg", item_msg()), ("UIPropInfo", prop_info()))}
    return templates.with_atlas(written, ATLAS, lambda: templates.grid_atlas(SPRITES))


if __name__ == "__main__":
    sys.exit(templates.main(sys.argv[1:], files()))
