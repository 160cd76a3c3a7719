#!/usr/bin/env python3
"""Writes the app screens' templates: settings, tester's panel, age window, contact panel and rating windows
(run by hand; the JSON files are committed and may be edited directly). Sprites under "UI/Screens/" and
"Sprite/" are drawn by the build's art generator."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from start_templates import rect, node, image, text, outline, shadow, STRETCH, write

PINK, PURPLE, GREEN, BLUE, CREAM = "#FF6FA5", "#8A4FA8", "#6CCB8A", "#6EC6F5", "#FFF4F8"

def dim(name, kids, comps=()):
    """A window root: a canvas group and a soft dark veil that takes the taps behind it."""
    return node(name, STRETCH, [{"type": "CanvasGroup"}, image("UI/Common/white", "#2A103C88", True)] + list(comps), kids)

def card(size, pos=(0, 0), colour=CREAM, kids=(), name="BG"):
    return node(name, rect(pos, size), [image("UI/Common/panel_round", colour, True, imageType="Sliced"),
                                        shadow("#00000030", (0, -10))], kids)

def button(name, pos, size, colour, kids=(), extra=()):
    return node(name, rect(pos, size), [image("UI/Common/button_round", colour, True, imageType="Sliced"),
                                        {"type": "Button"}, {"type": "ButtonScale"}] + list(extra), kids)

def label(name, pos, size, fs, colour="#FFFFFF", t="", **kw):
    return node(name, rect(pos, size), [text(t, fs, colour, **kw)])

def fill_label(fs, colour="#FFFFFF", **kw):
    return node("Text", rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1)), [text("", fs, colour, **kw)])

def icon(name, sprite, pos, size, colour="#FFFFFF", active=True):
    return node(name, rect(pos, size), [image(sprite, colour)], active=active)

# --- Settings ---
def switch_row(name, y, sprite, colour):
    return button(name, (0, y), (640, 120), colour, [
        node("IconBg", rect((-250, 0), (96, 96)), [image("UI/Common/circle", "#FFFFFF")], [icon("Icon", sprite, (0, 0), (70, 70))]),
        node("Text", rect((10, 0), (400, 100)), [text("", 48, "#FFFFFF")]),
        node("open", rect((250, 0), (76, 76)), [image("UI/Screens/check")], active=False),
    ])

def language_button(name, x):
    return button(name, (x, -40), (300, 110), "#B9A7FF", [
        fill_label(44),
        # The current language's mark: the button in full colour with a tick.
        node("open", STRETCH, [image("UI/Common/button_round", PINK, imageType="Sliced")], [
            fill_label(44), icon("Tick", "UI/Screens/check", (128, 40), (56, 56))], active=False),
    ])

def set_panel():
    bg = card((1100, 900), kids=[
        node("Tip", rect((0, 370), (800, 100)), [text("", 64, PURPLE), outline("#FFFFFF", (3, -3))]),
        button("Close", (500, 400), (110, 110), PINK, [label("Text", (0, 4), (100, 100), 60, t="X")]),
        switch_row("Sound", 230, "UI/Screens/note", "#B18CF2"),
        switch_row("Notice", 90, "UI/Screens/bell", "#FFB938"),
        button("Evaluate", (0, -50), (640, 120), PINK, [
            node("IconBg", rect((-250, 0), (96, 96)), [image("UI/Common/circle", "#FFFFFF")], [
                icon("Icon", "UI/Screens/heart", (0, 0), (70, 70))]),
            node("Text", rect((10, 0), (400, 100)), [text("", 48)])]),
        node("Bg2", rect((0, -290), (1000, 270)), [image("UI/Common/panel_round", "#EDE4FF", imageType="Sliced")], [
            icon("Globe", "UI/Screens/globe", (-300, 70), (70, 70)),
            node("title", rect((0, 70), (500, 80)), [text("", 44, PURPLE)]),
            language_button("cn", -330), language_button("tc", 0), language_button("en", 330),
        ]),
    ])
    return dim("SetPanel", [bg])

# --- Tester's panel ---
GM_BUTTONS = [("GoldAdd", "金币 +9999", "#FFB938"), ("GoldSub", "金币 -9999", "#F59E5B"),
              ("LeafAdd", "四叶草 +9999", GREEN), ("LeafSub", "四叶草 -9999", "#4FB27A"),
              ("UnLockAllRoleAnim", "解锁全部动作", "#B18CF2"), ("UnLockAllRolePose", "解锁全部Pose", "#9C7BE8"),
              ("UnLockAllRoleFace", "解锁全部Face", "#8A6CE0"), ("UnLockABTestToA", "A方案", BLUE),
              ("UnLockABTestToB", "B方案", "#4FA8F0"), ("UnLockPartnerDress", "解锁伙伴时装", PINK),
              ("Close", "关闭", "#A0A0B8")]

def gm_panel():
    cells = [button(n, (0, 0), (380, 110), c, [fill_label(40)]) for n, _, c in GM_BUTTONS]
    for cell, (_, t, _) in zip(cells, GM_BUTTONS):
        cell["children"][0]["components"][0]["text"] = t
    grid = node("List", rect((0, -40), (1240, 560)), [
        {"type": "GridLayoutGroup", "cellSize": [380, 110], "spacing": [30, 30], "childAlignment": "UpperCenter"}], cells)
    bg = card((1400, 820), kids=[node("Title", rect((0, 330), (900, 100)), [text("GM", 72, PURPLE)])])
    root = dim("GMPanel", [bg, grid])
    return root

# --- Age window ---
def age_item():
    return node("AgeItem", rect(size=(520, 96)), [
        image("UI/Common/button_round", "#B9A7FF", True, imageType="Sliced"), {"type": "Button", "transition": "None"}], [
        node("SelectImg", rect(size=(520, 96)), [image("UI/Common/button_round", PINK, imageType="Sliced", enabled=False)], [
            node("Text", rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1)), [text("", 46)])]),
    ])

def age_panel():
    grid = node("Grid", rect((230, -10), (560, 720)), [
        {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False}])
    bg = card((1300, 960), kids=[
        node("TitleBg", rect((0, 420), (900, 120)), [image("UI/Common/button_round", PURPLE, imageType="Sliced")], [
            fill_label(54)]),
        node("PlayerContent", rect((-330, -390), (200, 200)), [], [
            icon("Stage", "UI/Common/circle", (0, 20), (380, 80), "#E6DAFF")]),
        grid,
        node("OkButton", rect((230, -400), (360, 110)), [
            image("UI/Common/button_round", GREEN, True, imageType="Sliced", material="UIGray"), {"type": "Button"}], [
            node("SureImg", rect((0, 0), (80, 80)), [image("UI/Screens/check", material="UIGray")])]),
    ])
    return dim("AgePanel", [bg])

# --- Contact panel ---
def contact_item():
    return node("contactItem", rect(size=(1000, 130)), [image("UI/Common/panel_round", "#FFFFFF", imageType="Sliced")], [
        node("icon", rect((-420, 0), (96, 96)), [image("UI/Common/circle", "#FFFFFF")]),
        node("nameText", rect((-200, 0), (300, 100)), [text("", 44, PURPLE, alignment="MiddleLeft")]),
        node("urlNameText", rect((210, 0), (560, 100)), [text("", 34, "#3E86D8", raycastTarget=True), {"type": "Button"}], [
            node("underLine", rect((0, -34), (480, 4)), [image("UI/Common/white", "#3E86D8")])]),
    ])

def contact_panel():
    scroll = node("ScrollView", rect((0, -10), (1060, 560)), [
        image("UI/Common/panel_round", "#EDE4FF", True, imageType="Sliced"),
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False}], [
        node("Viewport", rect((0, 0), (1020, 520)), [image("UI/Common/white", "#FFFFFF01", True), {"type": "RectMask2D"}], [
            node("Content", rect((0, 0), (1000, 0), anchor=(0.5, 1), pivot=(0.5, 1)), [
                {"type": "VerticalLayoutGroup", "spacing": 16, "padding": [0, 0, 10, 10], "childAlignment": "UpperCenter",
                 "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                 "childForceExpandHeight": False},
                {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])])
    bg = card((1200, 900), kids=[
        node("Deco", rect((-520, 380), (120, 120)), [image("UI/Screens/star")]),
    ], name="Card")
    return dim("ContactPanel", [
        bg,
        node("title", rect((0, 360), (900, 120)), [image("UI/Common/button_round", PURPLE, imageType="Sliced")], [
            fill_label(56)]),
        scroll,
        button("nextText", (-240, -370), (420, 110), BLUE, [fill_label(32, lineSpacing=0.9)]),
        button("neverText", (240, -370), (420, 110), "#B18CF2", [fill_label(32, lineSpacing=0.9)]),
        button("closeBtn", (530, 380), (110, 110), PINK, [label("Text", (0, 4), (100, 100), 60, t="X")]),
    ])

def set_fixed_texts(tree, texts):
    """Texts the template itself carries (the panel writes none into these)."""
    for kid in tree["children"]:
        if kid["name"] in texts:
            kid["children"][0]["components"][0]["text"] = texts[kid["name"]]

# --- Rating windows ---
def appraise_panel():
    stars = [node("Star%d" % i, rect((-260 + i * 130, 0), (120, 120)), [image("UI/Screens/star_empty", raycast=True),
             {"type": "Button"}], [node("Fill", rect(size=(120, 120)), [image("UI/Screens/star")], active=False)])
             for i in range(5)]
    left = node("Left", rect((-300, 0), (760, 700)), [], [
        node("Title", rect((0, 250), (150, 140)), [image("UI/Screens/heart", "#FFFFFF")]),
        node("DesText", rect((0, 80), (700, 200)), [text("", 50, PURPLE, horizontalOverflow="Wrap")]),
        node("Stars", rect((0, -120), (700, 140)), [], stars),
    ])
    sky = [(-160, 230, 50), (140, 260, 40), (190, 90, 30), (-200, 60, 34), (40, 300, 28), (-60, 180, 24)]
    twinkles = [node("T%d" % i, rect((x, y), (s, s)), [image("UI/Screens/twinkle")]) for i, (x, y, s) in enumerate(sky)]
    meteors = [node("M%d" % i, rect((x, y), (90, 60)), [image("UI/Screens/meteor")])
               for i, (x, y) in enumerate([(-120, 320), (170, 200), (-210, -40)])]
    k = 1.7  # the little princess, drawn at this scale
    part = lambda n, s, pos, size: node(n, rect((pos[0] * k, pos[1] * k), (size[0] * k, size[1] * k)), [image(s)])
    right = node("Right", rect((360, -20), (520, 760)), [image("UI/Common/circle", "#E6DAFF")], [
        node("Stars", STRETCH, [], twinkles),
        node("Meteoies", STRETCH, [], meteors),
        part("Hair_Back", "UI/Screens/girl_hair_back", (0, 110), (130, 150)),
        part("Stocking", "UI/Screens/girl_stocking", (0, -55), (60, 90)),
        part("Shoes", "UI/Screens/girl_shoes", (0, -100), (80, 30)),
        part("Skirt", "UI/Screens/girl_skirt", (0, 22), (140, 100)),
        part("Face", "UI/Screens/girl_face", (0, 115), (100, 100)),
        part("Eyes", "UI/Screens/girl_eyes", (0, 112), (60, 50)),
        part("Hair_Front", "UI/Screens/girl_hair_front", (0, 146), (110, 70)),
        part("Crown", "UI/Screens/girl_crown", (0, 196), (80, 50)),
    ])
    return dim("AppraisePanel", [card((1500, 860), name="Card"), left, right])

def float_boxes(n):
    spots = [(-620, 300), (600, 280), (-560, -300), (640, -260)]
    return [node("Box%d" % i, rect(spots[i % 4], (140, 140)), [image("UI/Screens/gift")]) for i in range(n)]

def pop_stars(n):
    return [node("Star%d" % i, rect((0, 0), (70, 70), ), [image("UI/Screens/twinkle")]) for i in range(n)]

def rate_panel():
    grid = [node(str(i), rect((-300 + (i - 1) * 150, 0), (130, 130)), [image("UI/Screens/star_empty", raycast=True),
            {"type": "Button"}], [node("Image", rect(size=(130, 130)), [image("UI/Screens/star", enabled=False)])])
            for i in range(1, 6)]
    google = node("Google", STRETCH, [], [
        node("box", STRETCH, [], float_boxes(4)),
        node("star", STRETCH, [], pop_stars(6)),
        card((1000, 620), kids=[
            node("Heart", rect((0, 110), (240, 230)), [image("UI/Screens/heart")]),
        ], name="Card"),
        node("Grid", rect((0, -170), (760, 150)), [], grid),
    ], active=False)
    return dim("RatePanel", [google])

def rate_award():
    return dim("RateAwardWindow", [
        node("mask", STRETCH, [image("UI/Common/white", "#00000001", True), {"type": "Button", "transition": "None"}]),
        node("box", STRETCH, [], float_boxes(4)),
        node("star", STRETCH, [], pop_stars(8)),
        card((900, 620), kids=[
            node("Gift", rect((0, 0), (380, 380)), [image("UI/Screens/gift")]),
            node("Spark1", rect((-260, 170), (90, 90)), [image("UI/Screens/star")]),
            node("Spark2", rect((270, -160), (70, 70)), [image("UI/Screens/star")]),
        ], name="Card"),
    ])

if __name__ == "__main__":
    write("Windows/SetPanel.json", set_panel())
    write("Panel/GMPanel.json", gm_panel())
    write("Windows/AgePanel.json", age_panel())
    write("prefabs/AgeItem.json", age_item())
    cp = contact_panel()
    set_fixed_texts(cp, {"nextText": "今天不再提示\nNot today", "neverText": "不再提示\nNever again"})
    write("Prefabs/ContactPanel.json", cp)
    write("Prefabs/contactItem.json", contact_item())
    write("Windows/AppraisePanel.json", appraise_panel())
    write("Prefabs/RatePanel.json", rate_panel())
    write("Prefabs/RateAwardWindow.json", rate_award())
