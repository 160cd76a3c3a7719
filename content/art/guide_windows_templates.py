#!/usr/bin/env python3
"""Writes the tutorial windows' templates (run by hand; the JSON files are committed and may be edited
directly): "Windows/GuideRewardPanel", "Windows/GuideDressPanel", "Windows/GuideBornPanel",
"Windows/GuideCapsulePanel", "Windows/GuideFriendPanel" and the legacy tutorial's "guide". Their pictures
come from UI/Common, UI/Hub, UI/Reward and UI/Start and from what the art generator draws at build time
(UI/Guide, "Tolvo UI/ui_guide_tips_2")."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from template_nodes import RES, STRETCH, node, image, sliced, text, outline, shadow, rect, write

def dim(alpha="AA"):
    return [{"type": "CanvasGroup"}, image("UI/Common/white", "#2A1B3D" + alpha, True)]

def stars(name, count, sprite, size=64, scale=0, pos=(0, 0), color="#FFFFFF", spots=None):
    kids = []
    for i in range(count):
        p, s = (spots[i] if spots else ((0, 0), scale))
        kids.append(node("s%d" % i, rect(p, (size, size), scale=s), [image(sprite, color)]))
    return node(name, rect(pos, (10, 10)), kids=kids)

def title(pos, en, cn, width=620):
    return node("title", rect(pos, (width, 150)), [image("UI/Start/ribbon")], kids=[
        node("en", rect((0, 14), (width - 100, 100)), [text(en, 58, bestFit=True, bestFitMin=30, bestFitMax=58),
                                                       outline("#C2487F", (4, -4)), shadow()], active=False),
        node("cn", rect((0, 14), (width - 100, 100)), [text(cn, 58), outline("#C2487F", (4, -4)), shadow()], active=False),
    ])

def clip(name, length, curves, wrap="once"):
    return {"name": name, "length": length, "wrap": wrap, "curves": curves}

def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}

# --- The tutorial reward window ---
# The package drops in and wobbles for a second (the window holds it there), then its lid flies off and the
# box sinks away while the role appears (1.55 s after the first tap).
PACKAGE_CLIP = clip("PackageOpen", 2.6, [
    curve("Box", "scale.x", [[0, 0.2], [0.3, 1.15], [0.45, 0.92], [0.6, 1.05], [0.75, 1.0], [1.0, 1.0], [1.2, 1.12], [1.5, 0.6], [1.9, 0.0]]),
    curve("Box", "scale.y", [[0, 0.2], [0.3, 0.9], [0.45, 1.1], [0.6, 0.97], [0.75, 1.0], [1.0, 1.0], [1.2, 0.88], [1.5, 0.6], [1.9, 0.0]]),
    curve("Box", "rotation", [[0, 0], [0.5, -6], [0.7, 5], [0.9, 0], [1.05, -4], [1.15, 4], [1.25, 0]]),
    curve("Lid", "anchoredPosition.y", [[0, 95], [1.0, 95], [1.25, 80], [1.7, 520]]),
    curve("Lid", "rotation", [[0, 0], [1.25, 0], [1.7, 35]]),
    curve("Lid", "alpha", [[0, 1], [1.45, 1], [1.8, 0]]),
    curve("Burst", "scale.x", [[0, 0], [1.3, 0], [1.8, 2.2], [2.2, 2.6]]),
    curve("Burst", "scale.y", [[0, 0], [1.3, 0], [1.8, 2.2], [2.2, 2.6]]),
    curve("Burst", "alpha", [[0, 0], [1.3, 1], [2.0, 0.8], [2.5, 0]]),
])

def reward_window():
    bg = node("BG", rect((0, 40), (900, 900)), kids=[
        node("ef", rect((0, -40), (1100, 1100)), [image("UI/Guide/glow", "#FFF3B0")]),
        node("animEffect", rect((0, -40), (900, 900)), [image("UI/Reward/sparkle_ring")]),
        stars("star2", 6, "UI/Reward/star", 56),
        stars("star1", 10, "UI/Reward/star", 64),
        title((0, 245), "A Gift for You!", "新手礼物", 700),
    ])
    package = node("Package", rect((0, -90), (520, 520)),
                   [{"type": "Animator", "playOnAwake": True, "clip": "PackageOpen", "clips": [PACKAGE_CLIP]}], kids=[
        node("Burst", rect((0, 0), (300, 300), scale=0), [image("UI/Guide/glow", "#FFFFFF")]),
        node("Box", rect((0, -40), (360, 330)), [image("UI/Guide/gift_box")]),
        node("Lid", rect((0, 95), (400, 150)), [image("UI/Guide/gift_lid")]),
    ])
    ani = node("Ani", rect((0, 0), (900, 1000)), kids=[
        bg, package,
        node("tapText", rect((0, -440), (800, 80)), [text("", 48, "#FFFFFF"), outline("#C2487F", (3, -3))], active=False),
    ])
    return node("GuideRewardPanel", STRETCH, dim(), kids=[
        ani,
        node("SpineParent", rect((0, -330), (300, 300), scale=0.55), active=False),
        node("mask", STRETCH, [image("UI/Common/white", "#FFFFFF00", True), {"type": "Button"}]),
    ])

# --- The dressing demonstration ---
def dress_window():
    card = node("Card", STRETCH, [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))])
    slot = lambda name, pos, size, color: node(name, rect(pos, size), [sliced("UI/Common/panel_round", color)])
    return node("GuideDressPanel", STRETCH, dim("99"), kids=[
        node("Bg", rect((0, 0), (1560, 720)), kids=[
            card,
            slot("GarmentSlot", (-600, 20), (240, 240), "#FFE3EE"),
            node("Garment", rect((-600, 20), (190, 190)), [image("Task/Suit")]),
            node("DressFinger", rect((-560, -90), (150, 150), pivot=(0.3, 0.9)), [image("UI/Start/tip_hand")]),
            node("Arrow1", rect((-420, 20), (110, 80)), [image("UI/Guide/arrow")]),
            slot("DressedSlot", (-220, 20), (260, 480), "#E8F6FF"),
            node("RoleHasDress", rect((-220, 20), (240, 460)), [image("UI/Guide/role_dressed")]),
            node("Arrow2", rect((-20, 20), (110, 80)), [image("UI/Guide/arrow")]),
            slot("NakedSlot", (190, 20), (260, 480), "#FFF3D6"),
            node("RoleNaked", rect((190, 20), (240, 460)), [image("UI/Guide/role_plain")]),
            node("Reset", rect((330, -210), (120, 120)), [image("UI/Guide/reset")]),
            node("ResetFinger", rect((380, -280), (120, 120), pivot=(0.3, 0.9)), [image("UI/Start/tip_hand")]),
            node("Arrow3", rect((400, 20), (110, 80)), [image("UI/Guide/arrow")]),
            node("Save", rect((590, 20), (220, 220)), [image("UI/Guide/save")]),
        ]),
    ])

# --- The birth-year window ---
def key(name, pos, label, color="#FFFFFF"):
    return node(name, rect(pos, (150, 100)), [sliced("UI/Common/button_round", color, True, material="GuideKeypad"),
                                             {"type": "Button"}, shadow("#8A4FA833", (0, -5))], kids=[
        node("Text", STRETCH, [text(label, 56, "#8A4FA8")])])

def born_window():
    digits = []
    for d in range(1, 10):
        row, col = (d - 1) // 3, (d - 1) % 3
        digits.append(key(str(d), ((col - 1) * 170, 120 - row * 120), str(d)))
    digits.append(key("0", (0, -240), "0"))
    delete = node("delete", rect((170, -240), (150, 100)), [sliced("UI/Common/button_round", "#FFB3C7", True), {"type": "Button"},
                                                           shadow("#8A4FA833", (0, -5))], kids=[
        node("Icon", rect((0, 0), (80, 60)), [image("UI/Guide/backspace")])])
    desc = [node("please", rect((0, 120), (760, 60)), [text("", 40, "#8A4FA8")]),
            node("tip", rect((0, -90), (760, 60)), [text("", 34, "#FF6FA8")])]
    for i in range(4):
        x = -180 + i * 120
        desc.append(node("line%d" % i, rect((x, -10), (90, 12)), [sliced("UI/Common/button_round", "#C9B6E8")]))
        desc.append(node("num%d" % i, rect((x, 40), (100, 100)), [text("", 76, "#FF6FA8"), outline("#FFFFFF", (3, -3))]))
    return node("GuideBornPanel", STRETCH, dim(), kids=[
        node("Bg", rect((0, -80), (900, 880)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))], kids=[
            node("banner", rect((0, 410), (700, 140)), [image("UI/Start/ribbon")], kids=[
                node("Text", rect((0, 14), (580, 80)), [text("", 46, bestFit=True, bestFitMin=26, bestFitMax=50),
                                                        outline("#C2487F", (4, -4)), shadow()])]),
            node("description", rect((0, 190), (800, 300)), kids=desc),
            node("numbers", rect((0, -140), (520, 480)), kids=digits + [delete]),
            node("close", rect((400, 390), (100, 100)), [sliced("UI/Common/button_round", "#FF6F7F", True), {"type": "Button"}], kids=[
                node("Text", STRETCH, [text("X", 56), outline("#B23A4A")])]),
        ]),
    ])

# --- The capsule and partners reveals ---
UNLOCK_CLIP = lambda icon: clip("Unlock", 1.0, [
    curve(icon, "alpha", [[0, 0], [0.25, 1], [1.0, 1]]),
    curve(icon, "scale.x", [[0, 0.3], [0.3, 1.3], [0.5, 0.9], [0.7, 1.08], [0.85, 1.0], [1.0, 1.0]]),
    curve(icon, "scale.y", [[0, 0.3], [0.3, 1.3], [0.5, 0.9], [0.7, 1.08], [0.85, 1.0], [1.0, 1.0]]),
    curve("Ring", "scale.x", [[0, 0.2], [0.6, 1.9], [1.0, 2.2]]),
    curve("Ring", "scale.y", [[0, 0.2], [0.6, 1.9], [1.0, 2.2]]),
    curve("Ring", "alpha", [[0, 0], [0.1, 1], [1.0, 0]]),
    curve("Sparks", "rotation", [[0, 0], [1.0, -90]]),
    curve("Sparks", "alpha", [[0, 0], [0.2, 1], [1.0, 0]]),
])

STAR3_SPOTS = [((-330, 250), 0.7), ((320, 280), 0.55), ((-300, -230), 0.5), ((340, -200), 0.75), ((0, 360), 0.45)]

def reveal_window(name, picture, icon_name, icon_sprite, corner_pos, en, cn):
    centre = node("Center", rect((0, 40), (900, 900)), kids=[
        node("BG", STRETCH, kids=[
            node("ef", rect((0, 0), (1000, 1000)), [image("UI/Guide/glow", "#FFF3B0")], active=False),
            node("animEffect", rect((0, 0), (860, 860)), [image("UI/Reward/sparkle_ring")], active=False),
            stars("star3", 5, "UI/Reward/star", 60, spots=STAR3_SPOTS),
            stars("star2", 6, "UI/Reward/star", 56),
            stars("star1", 10, "UI/Reward/star", 64),
            node("itemBg", rect((0, -50), (420, 420)), [image(picture)]),
            title((0, 255), en, cn, 700),
            node("tapText", rect((0, -330), (800, 70)), [text("", 44), outline("#C2487F", (3, -3))], active=False),
        ]),
    ])
    corner = node("LeftBottom", rect(corner_pos, (170, 170), anchor=(0, 0)),
                  [{"type": "Animator", "playOnAwake": True, "clip": "Unlock", "clips": [UNLOCK_CLIP(icon_name)]}], kids=[
        node("Ring", rect((0, 0), (200, 200), scale=0.2), [image("UI/Common/ring", "#FFF3B0")]),
        node("Sparks", rect((0, 0), (300, 300)), [image("UI/Reward/sparkle_ring")]),
        node(icon_name, STRETCH, [image(icon_sprite)]),
    ])
    return node(name, STRETCH, [{"type": "CanvasGroup"}], kids=[
        node("Mask", STRETCH, [{"type": "CanvasGroup"}, image("UI/Common/white", "#2A1B3D99", True), {"type": "Button"}]),
        centre, corner,
    ])

# --- The legacy tutorial ---
def legacy_guide():
    return node("guide", STRETCH, [image("UI/Common/white", "#00000001", True), {"type": "Button"}], kids=[
        node("guide", STRETCH, [image("UI/Common/white", "#2A1B3D88", True), {"type": "Guide2"}], active=False),
        node("mask", STRETCH),
        node("tip", rect((0, 0), (120, 120)), kids=[
            node("l%d" % i, rect((0, 0), (120, 120)), [image("UI/Start/tip_hand")], active=(i == 0)) for i in range(2)]),
        node("bubble", rect((0, 0), (520, 200), pivot=(1, 0)), [sliced("UI/Common/panel_round", "#FFFFFF"), shadow()], kids=[
            node("Image", rect((0, -100), (60, 40), anchor=(0.8, 0)), [image("UI/Guide/arrow")]),
            node("Text", rect((0, 0), (480, 170)), [text("", 34, "#8A4FA8")]),
        ]),
        node("carryOn", rect((0, 120), (420, 110), anchor=(0.5, 0)), [sliced("UI/Common/button_round", "#6CD36B")], kids=[
            node("urlNameText", STRETCH, [text("", 44), outline("#2F8A3B")])], active=False),
    ])

write("Windows/GuideRewardPanel", reward_window())
write("Windows/GuideDressPanel", dress_window())
write("Windows/GuideBornPanel", born_window())
write("Windows/GuideCapsulePanel", reveal_window("GuideCapsulePanel", "UI/Guide/capsule_machine", "CapsuleNormal",
                                                 "UI/Guide/capsule_button", (400, 130), "Capsule Machine!", "扭蛋机来啦"))
write("Windows/GuideFriendPanel", reveal_window("GuideFriendPanel", "UI/Guide/friends", "FriendNormal",
                                                "UI/Guide/friend_button", (610, 130), "New Friends!", "结交新朋友"))
write("guide", legacy_guide())
