#!/usr/bin/env python3
"""Writes the pose, face and motion buttons of the hub's pose list and photo-mode side panel:
"prefabs/PoseItem", "prefabs/FaceItem" and "prefabs/ScreenActionItem" (run by hand; the JSON files are
committed). The icons come from the motion category's thumbnail bundle (set by code); the rest is drawn
from the shared flat sprites of UI/Common, tinted here. Reuses the dressing panel's template helpers."""
from dress_templates import node, rect, STRETCH, image, sliced, shadow, glyph, write

def play_badge(name, size=120):
    # Locked: a soft veil and a round violet "watch a video" badge.
    return node(name, STRETCH, [image("", "#00000000")], kids=[
        node("Dim", STRETCH, [sliced("UI/Common/panel_round", "#FFFFFF99")]),
        node("Badge", rect((size * 0.30, -size * 0.30), (52, 52)), [image("UI/Common/circle", "#8C6BFF"),
                                                                   shadow("#00000030", (0, -3))], kids=[
            node("Ring", rect(size=(52, 52)), [image("UI/Common/ring", "#FFFFFFCC")]),
            glyph("Label", "▶", 26, box=(52, 52)),
        ]),
    ], active=False)

def new_tag(name):
    return node(name, rect((-30, 44), (64, 30)), [sliced("UI/Common/button_round", "#FF4D6D", pixelsPerUnitMultiplier=3.5),
                                                  shadow("#00000030", (0, -2))], kids=[
        glyph("Text", "NEW", 18, box=(64, 30)),
    ], active=False)

def frame(name, color):
    return node(name, rect(size=(10, 10), anchor=(0, 0), anchor_max=(1, 1)), [
        sliced("UI/Common/panel_round", color, fillCenter=False)], kids=[
        node("Inner", rect(size=(-8, -8), anchor=(0, 0), anchor_max=(1, 1)),
             [sliced("UI/Common/panel_round", color, fillCenter=False)]),
    ], active=False)

def stage_button(root, tint, select_name, new_name, icon_size=104, icon_scale=None):
    show = rect((0, 2), (icon_size, icon_size))
    if icon_scale is not None:
        show["scale"] = icon_scale
    return node(root, rect(size=(120, 120)), [
        sliced("UI/Common/panel_round", tint, True), {"type": "Button"}, shadow("#B07AC033", (0, -4))], kids=[
        node("show", show, [image("", "#FFFFFF", preserveAspect=True)]),
        play_badge("ads"),
        frame(select_name, "#FF5FA2"),
        new_tag(new_name),
    ])

if __name__ == "__main__":
    write("prefabs/PoseItem.json", stage_button("PoseItem", "#FFF4FA", "selected", "new"))
    write("prefabs/FaceItem.json", stage_button("FaceItem", "#FFF9E8", "selected", "new"))
    # The motion icon is sized 330 by code; the scale keeps it inside the 120 cell.
    write("prefabs/ScreenActionItem.json", stage_button("ScreenActionItem", "#EEF7FF", "SelectBG", "screenNew",
                                                       icon_size=330, icon_scale=0.32))
