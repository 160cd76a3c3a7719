#!/usr/bin/env python3
"""Writes the scene editor's templates: "Panel/RoomPanel", "prefabs/RoomVerticalGroupItem",
"prefabs/RoomSelectItem" and "prefabs/RoomItem" (run by hand; the JSON files are committed and may be edited
directly). Drawn from the shared flat sprites of UI/Common and the element frame's sprites of UI/Room, in the
dressing panel's style; thumbnails, tab icons and the background picture are set by code."""
import copy
import json
import os

import dress_templates
from dress_templates import (STRETCH, glyph, image, lock_mark, node, rect, round_button, shadow, sliced,
                             select_frame, write, guide_marker)

CELL = 150

def room_item():
    return node("RoomItem", rect(size=(CELL, CELL)), [
        sliced("UI/Common/panel_round", "#FFFFFF", True), {"type": "Button"}, shadow("#7AA8C033", (0, -5))], kids=[
        node("show", rect((0, 0), (126, 126)), [image("", "#FFFFFF", preserveAspect=True)]),
        node("ads", rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), scale=[0.7, 0.7, 1]),
             kids=lock_mark("m", "#8C6BFF", "▶")["children"], active=False),
        node("gold", rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), scale=[0.7, 0.7, 1]),
             kids=lock_mark("m", "#FFC83D", "$", "#A86200")["children"], active=False),
        select_frame("SelectBG", "#FF5FA2"),
    ])

def select_item():
    # The tab's own picture is the idle look; "Select" is the open look drawn over it.
    return node("RoomSelectItem", rect(size=(150, 104)), [
        sliced("UI/Common/button_round", "#E6F6FF", True, pixelsPerUnitMultiplier=1.5), {"type": "Button"}], kids=[
        node("Select", STRETCH, [sliced("UI/Common/button_round", "#5BC0FF", pixelsPerUnitMultiplier=1.5)], kids=[
            node("Dot", rect((0, -44), (18, 18)), [image("UI/Common/circle", "#FFFFFF")])], active=False),
        node("show", rect((0, 2), (84, 84)), [image("", "#FFFFFF", preserveAspect=True)]),
    ])

def vertical_group():
    content = node("Content", rect((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "padding": [22, 22, 16, 22], "cellSize": [CELL, CELL], "spacing": [18, 18],
         "childAlignment": "UpperCenter", "constraint": "Flexible"},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", STRETCH, [image("UI/Common/white", "#FFFFFF00", True), {"type": "RectMask2D"}], [content])
    return node("RoomVerticalGroupItem", STRETCH, [
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        {"type": "ScrollRect", "content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
         "vertical": True, "movementType": "Clamped"}], [viewport])

def trash_can():
    # The stage's drop target: an element dragged onto it goes away. Drawn above the elements' layer.
    return node("Delete", rect((110, 110), (150, 150), (0, 0)), [
        image("UI/Common/circle", "#FF8FA3CC", True), {"type": "RoomDeleteZone"}, shadow()], kids=[
        node("Ring", rect(size=(150, 150)), [image("UI/Common/ring", "#FFFFFFCC")]),
        node("Lid", rect((0, 28), (70, 12)), [sliced("UI/Common/button_round", "#FFFFFF", pixelsPerUnitMultiplier=6)]),
        node("Knob", rect((0, 38), (24, 12)), [sliced("UI/Common/button_round", "#FFFFFF", pixelsPerUnitMultiplier=6)]),
        node("Bin", rect((0, -12), (58, 62)), [sliced("UI/Common/button_round", "#FFFFFF", pixelsPerUnitMultiplier=4)], kids=[
            node("s%d" % i, rect((x, 0), (6, 40)), [sliced("UI/Common/button_round", "#FF8FA3", pixelsPerUnitMultiplier=10)])
            for i, x in enumerate((-14, 0, 14))]),
    ])

def color_editor():
    # The word stickers' colour editor is the dressing panel's own ("ColorEditor", CustomColorPanel, drawn
    # over everything and hidden until the colour button opens it): one layout serves both screens.
    with open(os.path.join(dress_templates.RES, "Panel/DressPanel.json"), encoding="utf-8") as f:
        dress = json.load(f)
    return copy.deepcopy(next(c for c in dress["children"] if c["name"] == "ColorEditor"))

def room_panel():
    # The background is the scene's own picture (set by code); a tap on it hides the selected element's frame.
    bg = node("BG", STRETCH, [image("", "#FFFFFF", True), {"type": "Button", "transition": "None"}])
    # Elements are placed by anchored position at the centre and saved by local position: the layer's pivot
    # is its centre so that the two agree.
    content = node("Content", STRETCH)
    tabs_content = node("Content", rect((0, 0), (0, 0), (0, 0), (0, 1), pivot=(0, 0.5)), [
        {"type": "HorizontalLayoutGroup", "padding": [12, 12, 10, 10], "spacing": 12, "childAlignment": "MiddleLeft",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])
    tabs = node("Scroll View", rect((0, -16), (-32, 126), (0, 1), (1, 1), pivot=(0.5, 1)), [
        sliced("UI/Common/panel_round", "#D9F1FF"),
        {"type": "ScrollRect", "content": "UI/List/Scroll View/Viewport/Content",
         "viewport": "UI/List/Scroll View/Viewport", "horizontal": True,
         "vertical": False, "movementType": "Clamped"}], kids=[
        node("Viewport", rect(size=(-12, 0), anchor=(0, 0), anchor_max=(1, 1)), [image("UI/Common/white", "#FFFFFF00", True),
                                                                              {"type": "RectMask2D"}], [tabs_content])])
    # Open at x -370.3 from the right edge; the fold moves it to 390, leaving the fold tab on screen. Flex and
    # Flex2 are the open and the folded look of one button: each takes the tap while it is the one drawn.
    lst = node("List", rect((-370.3, -10), (740, 1040), (1, 0.5)), [guide_marker(8)], kids=[
        node("Panel", STRETCH, [sliced("UI/Common/panel_round", "#EEF8FF", True), shadow("#5B8FC040", (0, -8))]),
        tabs,
        node("ItemGroup", rect((0, -78), (-24, -182), (0, 0), (1, 1))),
        node("SetButton", rect((-64, -70), (96, 96), (0, 1)), [image("UI/Common/circle", "#A58BFF", True), {"type": "Button"}, shadow()],
             kids=[glyph("Label", "⚙", 58, box=(96, 96), line="#00000040")]),
        # The word-colour button: three paint dots on white, shown on the word tab.
        node("Color", rect((-64, -180), (96, 96), (0, 1)), [image("UI/Common/circle", "#FFFFFF", True), {"type": "Button"}, shadow()],
             kids=[node("Ring", rect(size=(96, 96)), [image("UI/Common/ring", "#FFB347")])] +
                  [node("c%d" % i, rect((x, y), (30, 30)), [image("UI/Common/circle", c)])
                   for i, (x, y, c) in enumerate(((-14, 12, "#FF6B8B"), (14, 12, "#5BC0FF"), (0, -14, "#FFD23F")))],
             active=False),
        node("Flex", rect((-36, 0), (64, 170), (0, 0.5)), [sliced("UI/Common/button_round", "#5BC0FF", True), {"type": "Button"}],
             kids=[node("Flex2", rect(size=(64, 170)), [sliced("UI/Common/button_round", "#FFB347", True, enabled=False)]),
                   glyph("Arrow", "↔", 40, box=(64, 170), line="#00000030")]),
    ])
    pulse = {"name": "pulse", "length": 1.0, "wrap": "loop", "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 1], [0.5, 1.12], [1, 1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [0.5, 1.12], [1, 1]]}]}
    ui = node("UI", STRETCH, kids=[
        lst,
        round_button("Save", (-850, 104), 140, "#3CCB7F", "✔", 86, anchor=(1, 0),
                     extra=[{"type": "Animator", "clips": [pulse], "clip": "pulse"}], active=False),
        round_button("Close", (86, -86), 110, "#FF6B8B", "✕", 60, anchor=(0, 1)),
    ])
    return node("RoomPanel", STRETCH, [{"type": "CanvasGroup"}], [bg, content, trash_can(), ui, color_editor()])

if __name__ == "__main__":
    write("Panel/RoomPanel.json", room_panel())
    write("prefabs/RoomVerticalGroupItem.json", vertical_group())
    write("prefabs/RoomSelectItem.json", select_item())
    write("prefabs/RoomItem.json", room_item())
