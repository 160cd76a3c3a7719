#!/usr/bin/env python3
"""Writes the pose, face and motion buttons of the hub's pose list and photo-mode side panel:
"prefabs/PoseItem", "prefabs/FaceItem" and "prefabs/ScreenActionItem" (run by hand; the JSON files are
committed). The icons come from the motion category's thumbnail bundle (set by code); the rest is drawn
from the shared flat sprites of UI/Common, tinted here. Reuses the dressing panel's template helpers."""
import json, os

from dress_templates import RES, node, rect, STRETCH, image, sliced, shadow, glyph, write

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
    # The selection glows behind the icon, so the picture stays in view.
    glow = node(select_name, rect(size=(14, 14), anchor=(0, 0), anchor_max=(1, 1)),
                [sliced("UI/Common/panel_round", "#FF5FA2")], active=False)
    return node(root, rect(size=(120, 120)), [
        sliced("UI/Common/panel_round", tint, True), {"type": "Button"}, shadow("#B07AC033", (0, -4))], kids=[
        glow,
        node("Face", rect(size=(-8, -8), anchor=(0, 0), anchor_max=(1, 1)), [sliced("UI/Common/panel_round", tint)]),
        node("show", show, [image("", "#FFFFFF", preserveAspect=True)]),
        play_badge("ads"),
        new_tag(new_name),
    ])

def child(n, path):
    for part in path.split("/"):
        n = next(c for c in n.get("children", []) if c["name"] == part)
    return n

def image_of(n):
    return next(c for c in n.get("components", []) if c.get("type") == "Image")

def patch_maker_panel():
    """The hub's template has no writer of its own: this sets photo mode's parts of it in place (idempotent)."""
    path = os.path.join(RES, "Panel", "MakerPanel.json")
    with open(path, encoding="utf-8") as f:
        panel = json.load(f)
    screen = child(panel, "ScreenPanel")
    # The right-hand buttons sit clear of the side panel when it is in (its edge is 143 from the right).
    for name in ("ScreenShoot", "RectPattern", "PickUp", "Share"):
        child(screen, name)["rect"]["anchoredPosition"][0] = -78
    # Tabs: a pale pill when not chosen, the hot pink pill when chosen, each with its picture.
    for tab, icon in (("Action", "UI/Motion/note"), ("Pose", "UI/Motion/figure"), ("Face", "UI/Screens/girl_face")):
        t = child(screen, "PoseVerticalGroup/Mask/" + tab)
        normal = image_of(child(t, "Normal"))
        normal.update({"sprite": "UI/Common/button_round", "color": "#FFE3EE", "imageType": "Sliced"})
        image_of(child(t, "Selected"))["color"] = "#FFFFFF"
        t["children"] = [c for c in t["children"] if c["name"] != "Icon"] + [
            node("Icon", rect((0, 2), (56, 56)), [image(icon, "#FFFFFF", preserveAspect=True)])]
    # The frame window: clear inside with a white rim, the stage dimmed on both sides.
    frame_window = child(screen, "MaskPanel/rectT")
    image_of(frame_window).update({"color": "#FFFFFF00", "raycastTarget": False})
    frame_window["children"] = [
        node("Rim", rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1)),
             [sliced("UI/Common/panel_round", "#FFFFFFCC", fillCenter=False, pixelsPerUnitMultiplier=4)]),
        node("Left", rect((0, 0), (2000, 0), (0, 0), (0, 1), pivot=(1, 0.5)), [image("UI/Common/white", "#2A1B3D80")]),
        node("Right", rect((0, 0), (2000, 0), (1, 0), (1, 1), pivot=(0, 0.5)), [image("UI/Common/white", "#2A1B3D80")]),
    ]
    # The hub's pose list covers the grids behind it (a cream board) and lays its buttons three a row.
    poses = child(panel, "UI/Vertical/PoseVerticalGroup")
    image_of(child(poses, "Viewport"))["color"] = "#FFF7EC"
    grid = next(c for c in child(poses, "Viewport/Content")["components"] if c.get("type") == "GridLayoutGroup")
    grid.update({"cellSize": [150, 150], "constraintCount": 3, "childAlignment": "UpperCenter"})
    # The pose list holds pose buttons only (the template's placeholder "Add" did nothing).
    content = child(poses, "Viewport/Content")
    content["children"] = [c for c in content.get("children", []) if c["name"] != "Add"]
    if not content["children"]:
        del content["children"]
    # The mask lies under the photo buttons, so they stay bright.
    mask = child(screen, "MaskPanel")
    screen["children"] = [mask] + [c for c in screen["children"] if c is not mask]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(panel, f, ensure_ascii=False, indent=1)
        f.write("\n")

if __name__ == "__main__":
    patch_maker_panel()
    write("prefabs/PoseItem.json", stage_button("PoseItem", "#FFF4FA", "selected", "new"))
    write("prefabs/FaceItem.json", stage_button("FaceItem", "#FFF9E8", "selected", "new"))
    # The motion icon is sized 330 by code; the scale keeps it inside the 120 cell.
    write("prefabs/ScreenActionItem.json", stage_button("ScreenActionItem", "#EEF7FF", "SelectBG", "screenNew",
                                                       icon_size=330, icon_scale=0.32))
