#!/usr/bin/env python3
"""Writes the studio's templates: "Panel/SlidePanel", "prefabs/SlideItem" and "prefabs/CGItem" (run by hand;
the JSON files are committed and may be edited directly). Drawn from the shared flat sprites of UI/Common,
the hub's sprites of UI/Hub and the studio's own of UI/Studio (app/artgen/StudioArt.cpp); snapshot pictures
are set by code."""
from dress_templates import STRETCH, glyph, image, node, outline, rect, shadow, sliced, text, write

SLOT_W, SLOT_H = 440, 300          # one snapshot slot
SCENE_W, SCENE_H = 1920, 1080      # the snapshot container before its 0.21 scale
ROW_W = 520                        # one slideshow row (a column of five slots)
CAPTURE_SCALE = 0.75

def icon_button(name, pos, size, color, icon, anchor=(0.5, 0.5), active=True, label=None):
    kids = [node("Ring", rect(size=(size, size)), [image("UI/Common/ring", "#FFFFFFAA")]),
            node("Icon", rect(size=(size * 0.62, size * 0.62)), [image(icon, "#FFFFFF")])]
    return node(name, rect(pos, (size, size), anchor), [image("UI/Common/circle", color, True), {"type": "Button"},
                                                        shadow()], kids, active)

def pill_button(name, pos, size, color, label_size=30, active=True):
    return node(name, rect(pos, size), [sliced("UI/Common/button_round", color, True, pixelsPerUnitMultiplier=2),
                                        {"type": "Button"}, shadow("#00000025", (0, -4))], kids=[
        node("Text", STRETCH, [text("", label_size), outline("#00000030", (2, -2))]),
    ], active=active)

# --- prefabs/CGItem -----------------------------------------------------------------------------------------

def cg_item():
    scene = node("SceneContentParent", rect((0, 30), (SCENE_W * 0.21, SCENE_H * 0.21)),
                 [image("UI/Common/white", "#F3EEFF"), {"type": "RectMask2D"}], kids=[
        node("Empty", rect(size=(140, 140)), [image("UI/Studio/icon_film", "#C9B8F0")]),
        # The background is the snapshot's own picture, hidden while the slot is empty.
        node("SceneBg", STRETCH, [image("", "#FFFFFF")], active=False),
        # Elements are built by anchored position at the centre and saved by local position: the
        # container's pivot is its centre so that the two agree.
        node("SceneItem", rect((0, 0), (SCENE_W, SCENE_H), scale=[0.21, 0.21, 1])),
    ])
    buttons = node("BtnsParent", rect((0, -122), (SLOT_W, 52)), kids=[
        pill_button("BtnEdit", (-140, 0), (130, 50), "#59B7FF", 26, active=False),
        pill_button("BtnSaveOrReplace", (0, 0), (130, 50), "#FF6FA0", 26),
        pill_button("BtnDelete", (140, 0), (130, 50), "#FF9F43", 26, active=False),
    ])
    serial = node("SerialNumber", rect((-SLOT_W / 2 + 28, SLOT_H / 2 - 26), (48, 48)),
                  [image("UI/Common/circle", "#FFD23F"), shadow("#00000030", (0, -3))], kids=[
        node("Text", STRETCH, [text("", 28, "#8A5A00")]),
    ])
    return node("CGItem", rect(size=(SLOT_W, SLOT_H)), [
        sliced("UI/Studio/frame", "#FFFFFF", pixelsPerUnitMultiplier=1.6)], [scene, buttons, serial])

# --- prefabs/SlideItem --------------------------------------------------------------------------------------

def slide_item():
    name = node("Name", rect((-40, -50), (330, 64), (0.5, 1)),
                [sliced("UI/Common/button_round", "#F1EAFF", True, pixelsPerUnitMultiplier=2),
                 {"type": "InputField", "textComponent": "Name/Text", "characterLimit": 16}], kids=[
        node("Text", rect(size=(-24, 0), anchor=(0, 0), anchor_max=(1, 1)), [text("", 32, "#5E4B86")]),
    ])
    edit_name = icon_button("EditNameBtn", (160, -50), 60, "#A58CFF", "UI/Studio/icon_pencil", anchor=(0.5, 1))
    btns = node("BtnsParent", rect((0, -135), (ROW_W, 90), (0.5, 1)), kids=[
        icon_button("BtnPlaySlide", (-130, 0), 84, "#FF6FA0", "UI/Studio/icon_play"),
        icon_button("BtnDownload", (0, 0), 84, "#59B7FF", "UI/Studio/icon_download"),
        icon_button("BtnShare", (130, 0), 84, "#4CD08A", "UI/Studio/icon_share"),
    ])
    content = node("Content", rect((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), [
        {"type": "VerticalLayoutGroup", "padding": [0, 0, 10, 20], "spacing": 18, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", STRETCH, [image("UI/Common/white", "#FFFFFF00", True), {"type": "RectMask2D"}], [content])
    scroll = node("Scroll View", rect((0, -100), (-20, -200), (0, 0), (1, 1)), [
        {"type": "ScrollRect", "content": "Scroll View/Viewport/Content", "viewport": "Scroll View/Viewport",
         "horizontal": False, "vertical": True, "movementType": "Clamped"}], [viewport])
    return node("SlideItem", rect(size=(ROW_W, 860)), [
        sliced("UI/Studio/card", "#FFFFFF", True, pixelsPerUnitMultiplier=1.5), shadow("#5E4B8640", (0, -8))],
        [name, edit_name, btns, scroll])

# --- Panel/SlidePanel ---------------------------------------------------------------------------------------

def tab(name, pos, label):
    return node(name, rect(pos, (180, 80)), [{"type": "Button"}, image("UI/Common/white", "#FFFFFF00", True)], kids=[
        node("Normal", rect(size=(180, 80)), [sliced("UI/Hub/pill", "#FFD1E3")], kids=[
            glyph("Text", label, 44, "#C2487F", box=(180, 80))]),
        node("Selected", rect(size=(180, 80)), [sliced("UI/Hub/pill", "#FFFFFF")], kids=[
            glyph("Text", label, 44, "#FF5FA2", box=(180, 80))], active=False),
    ])

def grid(name, active):
    return node(name, rect((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "padding": [20, 20, 16, 16], "cellSize": [180, 180], "spacing": [16, 16],
         "childAlignment": "UpperCenter", "constraint": "Flexible"},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], active=active)

def pose_group():
    # The side list the hub's action and pose buttons are lent to while a snapshot is edited.
    viewport = node("Viewport", rect((0, -40), (-40, -300), (0, 0), (1, 1)), [{"type": "RectMask2D"}],
                    [grid("ActionContent", True), grid("PoseContent", False)])
    return node("PoseVerticalGroup", rect((600, 0), (460, 900), (1, 0.5)), [
        sliced("UI/Hub/list_panel", "#FFFFFF", True),
        {"type": "ScrollRect", "content": "EditPanel/PoseVerticalGroup/Viewport/ActionContent",
         "viewport": "EditPanel/PoseVerticalGroup/Viewport", "horizontal": False}], kids=[
        node("Mask", rect((0, -70), (420, 90), (0.5, 1)), kids=[tab("Action", (-100, 0), "♪"), tab("Pose", (100, 0), "★")]),
        node("CloseBtn", rect((-250, 0), (70, 150), (0.5, 0.5)), [image("UI/Hub/handle_in", "#FFFFFF", True), {"type": "Button"}]),
        viewport,
        pill_button("Save", (-100, 70), (180, 80), "#FF6FA0", 34, active=False) | {"rect": rect((-100, 70), (180, 80), (0.5, 0))},
        node("ImportPhoto", rect((100, 70), (180, 80), (0.5, 0)), [
            sliced("UI/Common/button_round", "#B9A8E0", True, pixelsPerUnitMultiplier=2), {"type": "Button"},
            shadow("#00000025", (0, -4))], kids=[node("Icon", rect(size=(64, 64)), [image("UI/Studio/icon_film")])]),
    ])

def edit_panel():
    return node("EditPanel", STRETCH, [image("UI/Common/white", "#3A2E5C", True)], kids=[
        # A tap on the background clears the selection; it starts transparent and fades in.
        node("SceneBg", STRETCH, [image("", "#FFFFFF00", True), {"type": "Button", "transition": "None"}]),
        node("SceneItemParent", STRETCH),
        pose_group(),
        icon_button("Close", (90, -220), 110, "#FF6FA0", "UI/Studio/icon_close", anchor=(0, 1)),
    ], active=False)

def show_panel():
    pause_faces = [
        node("Play", rect(size=(120, 120)), kids=[
            node("Icon", rect((0, 6), (70, 70)), [image("UI/Studio/icon_play")]),
            node("Text", rect((0, -80), (200, 40)), [text("", 30), outline("#00000055", (2, -2))])], active=False),
        node("Pause", rect(size=(120, 120)), kids=[
            node("Icon", rect((0, 6), (70, 70)), [image("UI/Studio/icon_pause")]),
            node("Text", rect((0, -80), (200, 40)), [text("", 30), outline("#00000055", (2, -2))])]),
    ]
    return node("ShowPanel", STRETCH, [image("UI/Common/white", "#000000", True)], kids=[
        node("CGItemParent", STRETCH, kids=[
            node("BG", STRETCH, [image("", "#FFFFFF")]),
            node("ItemParent", STRETCH),
        ]),
        node("Fade", STRETCH, [image("UI/Common/white", "#FFFFFF")]),
        node("PauseBtn", rect((-120, 130), (120, 120), (1, 0)), [image("UI/Common/circle", "#FF6FA0", True),
                                                                  {"type": "Button"}, shadow()], pause_faces),
        icon_button("Close", (-90, -220), 110, "#8C6BFF", "UI/Studio/icon_close", anchor=(1, 1)),
    ], active=False)

def capture_list():
    # Where a row's slots stand while the row is exported as one picture (hidden otherwise).
    content = node("Content", rect((0, 0), (SLOT_W * CAPTURE_SCALE + 40, 0), (0.5, 1), pivot=(0.5, 1)), [
        image("UI/Common/white", "#FFF4FB"),
        {"type": "VerticalLayoutGroup", "padding": [0, 0, 50, 50], "spacing": 10, "childAlignment": "UpperCenter",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False, "childScaleWidth": True, "childScaleHeight": True},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", STRETCH, kids=[content])
    return node("Scroll View Capture", rect((0, 0), (SLOT_W, 1080)), kids=[viewport], active=False)

def slide_panel():
    rows = node("Content", rect((0, 0), (0, 0), (0, 0), (0, 1), pivot=(0, 0.5)), [
        {"type": "HorizontalLayoutGroup", "padding": [30, 30, 0, 0], "spacing": 36, "childAlignment": "MiddleLeft",
         "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
         "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])
    viewport = node("Viewport", STRETCH, [image("UI/Common/white", "#FFFFFF00", True), {"type": "RectMask2D"}], [rows])
    scroll = node("Scroll View", rect((0, -150), (-80, -300), (0, 0), (1, 1)), [
        {"type": "ScrollRect", "content": "Scroll View/Viewport/Content", "viewport": "Scroll View/Viewport",
         "horizontal": True, "vertical": False, "movementType": "Clamped"}], [viewport])
    # The top band is left to the banner ad the hub shows.
    title = node("Title", rect((0, -215), (560, 120), (0.5, 1)), kids=[
        node("Banner", rect(size=(560, 120)), [sliced("UI/Studio/banner", "#FFFFFF")], kids=[
            node("Text", rect((0, 8), (400, 90)), [text("", 56), outline("#C2487F", (3, -3))]),
        ]),
    ])
    return node("SlidePanel", STRETCH, [{"type": "CanvasGroup"}], [
        node("BG", STRETCH, [image("UI/Studio/bg", "#FFFFFF", True)]),
        capture_list(),
        scroll, title,
        icon_button("Close", (90, -215), 110, "#FF6FA0", "UI/Studio/icon_close", anchor=(0, 1)),
        edit_panel(), show_panel(),
    ])

if __name__ == "__main__":
    write("Panel/SlidePanel.json", slide_panel())
    write("prefabs/SlideItem.json", slide_item())
    write("prefabs/CGItem.json", cg_item())
