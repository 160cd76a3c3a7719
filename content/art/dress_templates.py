#!/usr/bin/env python3
"""Writes the dressing panel's templates: "Panel/DressPanel", "Prefabs/DressVerticalGroupItem",
"prefabs/DressSelectItem", "prefabs/DressItem" and "prefabs/CircleItem" (run by hand; the JSON files are
committed and may be edited directly). Everything is drawn from the shared flat sprites of UI/Common, tinted
here, plus the thumbnails and tab icons the art generator packs into bundles (set by code)."""
import json, os

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), scale=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        r["scale"] = scale
    return r

STRETCH = rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))

def node(name, r=None, comps=(), kids=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if r:
        n["rect"] = r
    if comps:
        n["components"] = list(comps)
    if kids:
        n["children"] = list(kids)
    return n

def image(sprite, color="#FFFFFF", raycast=False, **extra):
    # An empty sprite is set by code (thumbnails and icons come from bundles).
    d = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        d["sprite"] = sprite
    d.update(extra)
    return d

def sliced(sprite, color, raycast=False, **extra):
    return image(sprite, color, raycast, imageType="Sliced", **extra)

def text(t, size, color="#FFFFFF", **extra):
    d = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "fontStyle": "Bold", "horizontalOverflow": "Overflow", "raycastTarget": False}
    d.update(extra)
    return d

def outline(color, dist=(3, -3)):
    return {"type": "Outline", "effectColor": color, "effectDistance": list(dist)}

def shadow(color="#00000030", dist=(0, -6)):
    return {"type": "Shadow", "effectColor": color, "effectDistance": list(dist)}

def glyph(name, t, size, color="#FFFFFF", pos=(0, 0), box=(100, 100), line="#00000000"):
    comps = [text(t, size, color)]
    if line != "#00000000":
        comps.append(outline(line, (2, -2)))
    return node(name, rect(pos, box), comps)

def round_button(name, pos, size, color, label, label_size, anchor=(0.5, 0.5), active=True, extra=()):
    return node(name, rect(pos, (size, size), anchor), [image("UI/Common/circle", color, True), {"type": "Button"},
                                                        shadow()] + list(extra), kids=[
        node("Ring", rect(size=(size, size)), [image("UI/Common/ring", "#FFFFFFAA")]),
        glyph("Label", label, label_size, box=(size, size), line="#00000040"),
    ], active=active)

def padlock(name, pos, color="#6B4E8C"):
    # A padlock a child knows: the shackle (a ring) over the body (a rounded block) with a keyhole.
    return node(name, rect(pos, (56, 64)), kids=[
        node("Shackle", rect((0, 14), (38, 42)), [image("UI/Common/ring", color)]),
        node("Body", rect((0, -10), (52, 40)), [sliced("UI/Common/button_round", color, pixelsPerUnitMultiplier=3)]),
        node("Hole", rect((0, -8), (12, 12)), [image("UI/Common/circle", "#FFFFFF")]),
    ])

def new_ribbon(name, active=False):
    return node(name, rect((-56, 82), (96, 44)), [sliced("UI/Common/button_round", "#FF4D6D", pixelsPerUnitMultiplier=2.5),
                                                   shadow("#00000030", (0, -3))], kids=[
        glyph("Text", "NEW", 26, box=(96, 44)),
    ], active=active)

def lock_mark(name, badge_color, badge_label, label_color="#FFFFFF"):
    return node(name, STRETCH, kids=[
        node("Dim", STRETCH, [sliced("UI/Common/panel_round", "#FFFFFF99")]),
        padlock("Lock", (0, 8)),
        node("Badge", rect((70, -70), (78, 78)), [image("UI/Common/circle", badge_color), shadow("#00000030", (0, -3))], kids=[
            node("Ring", rect(size=(78, 78)), [image("UI/Common/ring", "#FFFFFFCC")]),
            glyph("Label", badge_label, 38, label_color, box=(78, 78)),
        ]),
    ], active=False)

def select_frame(name, color):
    return node(name, rect(size=(12, 12), anchor=(0, 0), anchor_max=(1, 1)), kids=[
        node("Frame", STRETCH, [sliced("UI/Common/panel_round", color, fillCenter=False)]),
        node("Frame2", rect(size=(-8, -8), anchor=(0, 0), anchor_max=(1, 1)), [sliced("UI/Common/panel_round", color, fillCenter=False)]),
        node("Check", rect((-6, -6), (54, 54), (1, 1), pivot=(1, 1)), [image("UI/Common/circle", color)], kids=[
            glyph("Text", "✔", 30, box=(54, 54)),
        ]),
    ], active=False)

def dress_item():
    return node("DressItem", rect(size=(220, 220)), [
        sliced("UI/Common/panel_round", "#FFFFFF", True), {"type": "Button"}, shadow("#B07AC033", (0, -5))], kids=[
        node("show", rect((0, 4), (180, 180)), [image("", "#FFFFFF", preserveAspect=True)]),
        node("animIcon", rect((0, 0), (200, 200)), [image("", "#FFFFFF", preserveAspect=True)], active=False),
        node("color", rect((74, 76), (56, 28)), kids=[
            node("c1", rect((-16, 0), (24, 24)), [image("UI/Common/circle", "#FF6B8B")]),
            node("c2", rect((0, 0), (24, 24)), [image("UI/Common/circle", "#FFD23F")]),
            node("c3", rect((16, 0), (24, 24)), [image("UI/Common/circle", "#5BC0FF")]),
        ], active=False),
        lock_mark("ads", "#8C6BFF", "▶"),
        lock_mark("gold", "#FFC83D", "$", "#A86200"),
        new_ribbon("new"),
        select_frame("SelectBG", "#FF5FA2"),
        node("animSelectBG", rect(size=(12, 12), anchor=(0, 0), anchor_max=(1, 1)),
             [sliced("UI/Common/panel_round", "#FFB400", fillCenter=False)], active=False),
        node("animNewIcon", rect((-56, 82), (96, 44)), [sliced("UI/Common/button_round", "#FF4D6D", pixelsPerUnitMultiplier=2.5)],
             kids=[glyph("Text", "NEW", 26, box=(96, 44))], active=False),
        node("animAdsIcon", STRETCH, [sliced("UI/Common/panel_round", "#FFFFFF88")], kids=[
            node("Badge", rect((70, -70), (78, 78)), [image("UI/Common/circle", "#8C6BFF")], kids=[
                glyph("Label", "▶", 38, box=(78, 78))]),
        ], active=False),
        node("animTips", rect((0, -92), (160, 40)), [sliced("UI/Common/button_round", "#6B4E8C", pixelsPerUnitMultiplier=2.5)],
             kids=[node("Text", rect(size=(160, 40)), [text("", 22)])], active=False),
    ])

def select_item():
    return node("DressSelectItem", rect(size=(92, 104)), [
        sliced("UI/Common/button_round", "#FFF1F8", True, pixelsPerUnitMultiplier=1.5), {"type": "Button"}], kids=[
        node("Select", STRETCH, [sliced("UI/Common/button_round", "#FF8FC0", pixelsPerUnitMultiplier=1.5)], active=False),
        node("show", rect((0, 0), (80, 80)), [image("", "#FFFFFF", preserveAspect=True)]),
        node("animNoSelect", STRETCH, kids=[
            node("idle", rect((0, 0), (78, 78)), [image("UI/Common/circle", "#FFB347")], kids=[glyph("T", "♪", 46, box=(78, 78))]),
            node("jump", rect((0, 14), (78, 78)), [image("UI/Common/circle", "#FF8C42")], kids=[glyph("T", "♪", 50, box=(78, 78))],
                 active=False),
        ]),
        node("animSelected", STRETCH, [sliced("UI/Common/button_round", "#FF8FC0", pixelsPerUnitMultiplier=1.5)], kids=[
            node("icon", rect((0, 0), (78, 78)), [image("UI/Common/circle", "#FFFFFF")], kids=[glyph("T", "♪", 46, "#FF5FA2", box=(78, 78))]),
        ], active=False),
        node("new", rect((-8, -8), (28, 28), (1, 1), pivot=(1, 1)), [image("UI/Common/circle", "#FF3B5C")], kids=[
            node("Ring", rect(size=(28, 28)), [image("UI/Common/ring", "#FFFFFF")])], active=False),
    ])

def vertical_group():
    content = node("Content", rect((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "padding": [24, 24, 16, 24], "cellSize": [220, 220], "spacing": [22, 22],
         "childAlignment": "UpperCenter", "constraint": "Flexible"},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", STRETCH, [image("UI/Common/white", "#FFFFFF00", True), {"type": "RectMask2D"}], [content])
    return node("DressVerticalGroupItem", STRETCH, [
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
         "vertical": True, "movementType": "Clamped"}], [viewport])

def circle_item():
    bob = {"name": "bob", "length": 1.2, "wrap": "loop", "curves": [
        {"path": "show", "property": "rotation", "keys": [[0, -6], [0.6, 6], [1.2, -6]]}]}
    return node("CircleItem", rect(size=(200, 200)), [image("UI/Common/circle", "#FFFFFF"), shadow("#C2487F40", (0, -6)),
                                                     {"type": "Animator", "clips": [bob], "clip": "bob"}], kids=[
        node("Ring", rect(size=(200, 200)), [image("UI/Common/ring", "#FF8FC0")]),
        node("show", rect((0, 0), (150, 150)), [image("", "#FFFFFF", preserveAspect=True)]),
    ], active=False)

def bubbles():
    spots = [(-860, 420, 150, "#FFFFFF55"), (-700, -360, 220, "#FFB3CF55"), (-120, 430, 120, "#FFE08A66"),
             (-260, -470, 160, "#B9A7FF55"), (860, 480, 120, "#FFFFFF44")]
    return node("Bubbles", STRETCH, kids=[
        node("Bubble%d" % i, rect((x, y), (s, s)), [image("UI/Common/circle", c)]) for i, (x, y, s, c) in enumerate(spots)])

def dress_panel():
    bg = node("BG", STRETCH, [image("UI/Start/sky", raycast=True)], kids=[bubbles()])
    # "Player" is the role's stage: code stands the role on its floor; the show-off moves and grows it.
    stage = node("Player", rect((0, 0), (760, 1000), (0.26, 0.5)), [guide_marker(3)], kids=[
        node("PlayerBG", rect((0, -20), (740, 740)), [image("UI/Common/circle", "#FFFFFF66")], kids=[
            node("Glow", rect(size=(980, 980)), [image("UI/Ads/glow", "#FFE27A00")]),
            node("Ring", rect(size=(740, 740)), [image("UI/Common/ring", "#FFFFFFAA")]),
        ]),
        node("Floor", rect((0, -440), (440, 72)), [image("UI/Common/circle", "#8A4FA82A")]),
        node("Circle", rect((0, 0), (10, 10)), [{"type": "DressCirclePanel", "radius": 330, "StartAngle": 90,
                                                 "playerBG": "Player/PlayerBG", "playerBg": "Player/PlayerBG/Glow",
                                                 "UI": "UI", "dressPanel": "Player", "fx_star": "Player/fx_star",
                                                 "yellowMask": "YellowMask", "BG": "BG", "player": "Player"}]),
        node("fx_star", rect((0, -20), (10, 10)), [{"type": "ParticleSystem", "looping": False, "duration": 1.2,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 26}, {"time": 0.5, "count": 14}],
             "startSpeed": [220, 420], "startLifetime": [0.8, 1.4], "startSize": [26, 54], "shapeAngle": 180,
             "startRotation": [0, 360], "sprite": "UI/Common/spark", "raycastTarget": False,
             "startColor": "#FFE066", "sizeOverLifetime": [1, 0.3], "colorOverLifetime": ["#FFFFFFFF", "#FFFFFF00"]}],
             active=False),
    ])
    dress_fx = node("dressFx", rect(size=(10, 10)), [{"type": "ParticleSystem", "looping": False, "duration": 0.6,
        "playOnAwake": False, "rateOverTime": 0, "bursts": [{"time": 0, "count": 16}], "startSpeed": [140, 300],
        "startLifetime": [0.5, 0.9], "startSize": [22, 44], "shapeAngle": 180, "startRotation": [0, 360],
        "sprite": "UI/Common/spark", "raycastTarget": False, "startColor": "#FFF3A0",
        "sizeOverLifetime": [1, 0.2], "colorOverLifetime": ["#FFFFFFFF", "#FF9BD000"]}])
    tabs_content = node("Content", rect((0, 0), (0, 0), (0, 0), (0, 1), pivot=(0, 0.5)), [
        {"type": "HorizontalLayoutGroup", "padding": [10, 10, 10, 10], "spacing": 4, "childAlignment": "MiddleLeft",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])
    tabs = node("Scroll View", rect((0, -16), (-32, 130), (0, 1), (1, 1), pivot=(0.5, 1)), [
        sliced("UI/Common/panel_round", "#FFE3F1"),
        {"type": "ScrollRect", "content": "UI/List/Scroll View/Viewport/Content",
         "viewport": "UI/List/Scroll View/Viewport", "horizontal": True,
         "vertical": False, "movementType": "Clamped"}], kids=[
        node("Viewport", rect(size=(-12, 0), anchor=(0, 0), anchor_max=(1, 1)), [image("UI/Common/white", "#FFFFFF00", True),
                                                                              {"type": "RectMask2D"}], [tabs_content])])
    pulse = {"name": "pulse", "length": 1.0, "wrap": "loop", "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 1], [0.5, 1.14], [1, 1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [0.5, 1.14], [1, 1]]}]}
    lst = node("List", rect((-28, -18), (1060, 1010), (1, 0.5), pivot=(1, 0.5)), [guide_marker(4)], kids=[
        node("Panel", STRETCH, [sliced("UI/Common/panel_round", "#FFFFFFEE", True), shadow("#B07AC040", (0, -8))]),
        tabs,
        node("ItemGroup", rect((0, -78), (-24, -186), (0, 0), (1, 1))),
        node("Hor", rect((-74, -60), (100, 240), (0, 1), pivot=(0.5, 1)), kids=[
            round_button("Reset", (0, -50), 96, "#FF9F43", "↺", 58),
            # The colour button (above Reset; the settings button is below): three paint dots on white.
            node("Color", rect((0, 60), (96, 96)), [image("UI/Common/circle", "#FFFFFF", True), {"type": "Button"}, shadow()],
                 kids=[node("Ring", rect(size=(96, 96)), [image("UI/Common/ring", "#FFB347")])] +
                      [node("c%d" % i, rect((x, y), (30, 30)), [image("UI/Common/circle", c)])
                       for i, (x, y, c) in enumerate(((-14, 12, "#FF6B8B"), (14, 12, "#5BC0FF"), (0, -14, "#FFD23F")))],
                 active=False),
        ]),
        node("SetButton", rect((-74, -340), (96, 96), (0, 1)), [image("UI/Common/circle", "#A58BFF", True), {"type": "Button"}, shadow()],
             kids=[glyph("Label", "⚙", 58, box=(96, 96), line="#00000040")]),
        node("Flex", rect((-40, 0), (60, 160), (0, 0.5)), [sliced("UI/Common/button_round", "#FF8FC0", True), {"type": "Button"}],
             kids=[node("Flex2", rect(size=(60, 160)), [sliced("UI/Common/button_round", "#FFB347")])], active=False),
    ])
    ui = node("UI", STRETCH, kids=[
        lst,
        round_button("Save", (280, 150), 150, "#3CCB7F", "✔", 86, anchor=(0.26, 0),
                     extra=[{"type": "Animator", "clips": [pulse], "clip": "pulse"}]),
        round_button("Close", (86, -86), 110, "#FF6B8B", "✕", 60, anchor=(0, 1)),
        round_button("TestAnim", (86, 96), 90, "#FFB347", "▶", 44, anchor=(0, 0), active=False),
        node("ColorPanel", rect((0, 80), (700, 110), (0.3, 0)), [sliced("UI/Common/panel_round", "#FFFFFFDD")], kids=[
            node("Text", rect((0, 0), (600, 60)), [text("", 34, "#8A4FA8")])], active=False),
    ])
    mask = node("YellowMask", STRETCH, [image("UI/Common/white", "#FFE06600")])
    return node("DressPanel", STRETCH, [{"type": "CanvasGroup"}], [bg, stage, dress_fx, ui, mask])

def guide_marker(step):
    """The tutorial's marker: this element is the target of tutorial step `step`."""
    return {"type": "GuideInfoCollect", "GuideID": step}

def write(rel, tree):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

if __name__ == "__main__":
    write("Panel/DressPanel.json", dress_panel())
    write("Prefabs/DressVerticalGroupItem.json", vertical_group())
    write("prefabs/DressSelectItem.json", select_item())
    write("prefabs/DressItem.json", dress_item())
    write("prefabs/CircleItem.json", circle_item())
