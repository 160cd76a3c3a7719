#!/usr/bin/env python3
"""Writes the partner screens' templates (run by hand; the JSON files are committed and may be edited
directly): "Panel/FriendPanel", "Windows/NoticeNormalPanel" and "Windows/NoticePartnerPanel". Their pictures
come from UI/Common (shapes tinted here), UI/Reward and UI/Hub, and from what the art generator draws at
build time under UI/Partner (app/artgen/PartnerArt.cpp)."""
from template_nodes import STRETCH, image, node, outline, rect, shadow, sliced, text, write

def marker(step):
    return {"type": "GuideInfoCollect", "GuideID": step}

def button(name, pos, size, color, label, label_size=52, outline_color="#2F8A3B", kids=()):
    return node(name, rect(pos, size), [sliced("UI/Common/button_round", color, True), {"type": "Button"}, shadow()], kids=[
        node("Text", STRETCH, [text(label, label_size), outline(outline_color)]), *kids])

def dim(color="#2A1B3DAA"):
    return [{"type": "CanvasGroup"}, image("UI/Common/white", color, True)]

# The top row stays below the ad banner's strip (about 140 units) so that it can be tapped.
# The reward preview's clip: the gift wobbles and grows; near its end it asks for the level's reward.
REWARD_CLIP = {
    "name": "FriendReward", "length": 1.0, "wrap": "once",
    "curves": [
        {"path": "Image", "property": "scale.x", "keys": [[0, 1], [0.25, 1.35], [0.45, 0.9], [0.65, 1.2], [1.0, 1]]},
        {"path": "Image", "property": "scale.y", "keys": [[0, 1], [0.25, 1.35], [0.45, 0.9], [0.65, 1.2], [1.0, 1]]},
        {"path": "Image", "property": "rotation", "keys": [[0, 0], [0.2, -14], [0.4, 12], [0.6, -8], [0.8, 0]]},
    ],
    "events": [{"time": 0.8, "function": "ShowRewardByFriend"}],
}

def favour_bar():
    return node("FavorAbility", rect((40, 290), (760, 64)), [
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "wholeNumbers": False, "interactable": False,
         "fillRect": "UI/FavorAbility/Fill Area/Fill", "handleRect": "UI/FavorAbility/Handle Slide Area/Handle"},
        marker(21)], kids=[
        node("Background", STRETCH, [sliced("UI/Common/button_round", "#FFFFFF"), outline("#FF8FB1", (4, -4)), shadow("#8A4FA844")]),
        node("Fill Area", rect((0, 0), (-24, -20), anchor=(0, 0), anchor_max=(1, 1)), kids=[
            node("Fill", rect((0, 0), (0, 0), anchor=(0, 0), anchor_max=(0, 1)), [sliced("UI/Common/button_round", "#FF7FB0")])]),
        node("Handle Slide Area", rect((0, 0), (-40, 0), anchor=(0, 0), anchor_max=(1, 1)), kids=[
            node("Handle", rect((0, 0), (56, 56), anchor=(0, 0.5), anchor_max=(0, 0.5)), [image("UI/Partner/heart_small")])]),
        node("LoveHeart", rect((-400, 4), (130, 130)), [image("UI/Partner/heart")]),
        node("Lv", rect((0, 62), (300, 60)), [text("Level 1", 40, "#FFFFFF"), outline("#C2487F", (3, -3))]),
        node("MaxLvEffect", STRETCH, kids=[
            node("FlashBackground", rect((0, 0), (60, 40), anchor=(0, 0), anchor_max=(1, 1)), [sliced("UI/Common/button_round", "#FFFFFF")]),
            node("Sparks", rect((0, 0), (760, 64)), kids=[
                node("s%d" % i, rect((x, y), (54, 54)), [image("UI/Reward/star")]) for i, (x, y) in
                enumerate([(-300, 40), (-120, -40), (60, 44), (230, -36), (350, 40)])]),
        ], active=False),
    ])

def dialogue():
    return node("Dialogue", rect((420, -250), (940, 330)), [
        image("UI/Partner/bubble", "#FFFFFF", True), {"type": "Button"}, shadow("#8A4FA855", (0, -8)), marker(20)], kids=[
        node("Character", rect((-290, 122), (320, 70)), [text("", 44, "#FFFFFF"), outline("#C2487F", (4, -4))]),
        node("Message", rect((-10, -10), (760, 190)), [text("", 40, "#7A4A8C", alignment="MiddleLeft", richText=True)]),
        node("Tips", rect((350, -118), (210, 84)), [sliced("UI/Common/button_round", "#E8FFE6"), outline("#7ED67A", (3, -3))], kids=[
            node("Leaf", rect((-62, 0), (64, 64)), [image("UI/Reward/leaf")]),
            node("Text", rect((57, 0), (110, 70)), [text("-1", 44, "#FFFFFF"), outline("#2E8B3A", (3, -3))]),
        ]),
        node("nextTip", rect((0, 0), (860, 260)), kids=[
            node("Clock", rect((-220, 0), (130, 130)), [image("UI/Partner/clock")]),
            node("Time", rect((80, 0), (420, 110)), [sliced("UI/Common/button_round", "#FFF1B8")], kids=[
                node("Text", STRETCH, [text("00:00:00", 50, "#C26A12")])]),
        ], active=False),
    ])

def main_group():
    return node("UI", STRETCH, [{"type": "CanvasGroup"}], kids=[
        node("FourClover", rect((-760, 330), (300, 100)), [sliced("UI/Common/button_round", "#FFFFFF"), shadow()], kids=[
            node("Leaf", rect((-100, 0), (90, 90)), [image("UI/Reward/leaf")]),
            node("Text", rect((40, 0), (180, 80)), [text("0", 52, "#2E8B3A")]),
        ]),
        favour_bar(),
        node("PartnerParent", rect((-440, -470), (420, 40), scale=0.82), kids=[
            node("icon", rect((0, 330), (420, 640)), [image("UI/Partner/empty_place")], active=False)]),
        node("Reward", rect((640, 120), (220, 220)), [
            {"type": "Animator", "playOnAwake": False, "clip": "FriendReward", "clips": [REWARD_CLIP]}, {"type": "AniEvent"}], kids=[
            node("Glow", rect((0, 0), (240, 240)), [image("UI/Common/circle", "#FFF3B0AA")]),
            node("Image", rect((0, 0), (170, 170)), [image("UI/Partner/gift")]),
        ]),
        dialogue(),
        node("Close", rect((850, 330), (120, 120)), [image("UI/Common/circle", "#FF7F8F", True), {"type": "Button"}, shadow()], kids=[
            node("X", rect((0, 0), (70, 70)), [image("UI/Partner/close_x")])]),
        node("CapsuleButton", rect((-760, -430), (300, 150)), [sliced("UI/Common/button_round", "#8FD3FF", True), {"type": "Button"}, shadow()], kids=[
            node("Icon", rect((-90, 10), (110, 110)), [image("UI/Hub/icon_capsule")]),
            node("Text", rect((45, 0), (180, 80)), [text("", 40), outline("#3A7FC2", (3, -3))]),
        ]),
    ])

def new_partner_view():
    return node("NewPartnerView", STRETCH, dim("#3B2A5ACC") + [marker(19)], kids=[
        node("Rays", rect((0, 40), (1300, 1300)), [image("UI/Partner/rays", "#FFFFFF88")]),
        node("Eff", rect((0, -40), (600, 600)), kids=[
            node("BG", rect((0, 0), (1400, 800)), [image("UI/Common/white", "#FFFFFF00", True), {"type": "Button"}]),
            node("PartnerParent", rect((0, -230), (300, 40), scale=0.5)),
            node("nameIcon", rect((0, -300), (460, 130)), [{"type": "CanvasGroup", "alpha": 0}], kids=[
                node("Plate", STRETCH, [image("UI/Start/ribbon")]),
                node("name", rect((0, 10), (400, 70)), [text("", 44), outline("#C2487F", (3, -3))]),
                node("title", rect((0, 80), (300, 50)), [text("", 32, "#FF6FA8"), outline("#FFFFFF", (3, -3))]),
                node("name_en", rect((0, 10), (400, 70)), [text("", 44), outline("#C2487F", (3, -3))]),
                node("title_en", rect((0, 80), (300, 50)), [text("", 32, "#FF6FA8"), outline("#FFFFFF", (3, -3))]),
            ]),
        ]),
        node("descP", rect((-580, 60), (560, 260)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -8))], kids=[
            node("Text", rect((0, 0), (500, 220)), [text("", 36, "#7A4A8C")])]),
    ], active=False)

def acquaintance_view():
    return node("AcquaintanceView", STRETCH, [{"type": "CanvasGroup"}], kids=[
        node("mask", STRETCH, [image("UI/Common/white", "#3B2A5ACC", True), {"type": "Button"}]),
        node("Rays", rect((0, 40), (1300, 1300)), [image("UI/Partner/rays", "#FFE9A8AA")]),
        node("PartnerParent", rect((0, -430), (300, 40), scale=0.75)),
        node("title_cn", rect((0, 300), (800, 140)), [image("UI/Start/ribbon")], kids=[
            node("Text", rect((0, 14), (700, 90)), [text("成为好朋友啦！", 56), outline("#C2487F", (4, -4))])], active=False),
        node("title_en", rect((0, 300), (800, 140)), [image("UI/Start/ribbon")], kids=[
            node("Text", rect((0, 14), (700, 90)), [text("New best friend!", 56), outline("#C2487F", (4, -4))])], active=False),
    ], active=False)

def friend_panel():
    return node("FriendPanel", STRETCH, [{"type": "CanvasGroup"}, image("UI/Partner/garden", "#FFFFFF", True)], kids=[
        main_group(), new_partner_view(), acquaintance_view()])

def notice(name, partner):
    kids = [node("Title", rect((0, 300), (620, 150)), [image("UI/Start/ribbon")], kids=[
        node("Text", rect((0, 14), (540, 100)), [text("", 54), outline("#C2487F", (4, -4))])])]
    if partner:
        kids += [
            node("Glow", rect((-190, -60), (340, 340)), [image("UI/Common/circle", "#FFE3EE")]),
            node("PartnerParent", rect((-190, -250), (200, 40))),
            node("DesVisitor", rect((150, 150), (440, 60)), [text("", 38, "#8A4FA8")]),
            node("DesName", rect((150, 80), (440, 70)), [text("", 46, "#FF6FA8")]),
            node("DesTip", rect((150, -30), (440, 130)), [text("", 36, "#8A4FA8")]),
        ]
    else:
        kids += [
            node("Leaf", rect((0, 110), (150, 150)), [image("UI/Reward/leaf")]),
            node("DesTip", rect((0, -30), (640, 140)), [text("", 40, "#8A4FA8")]),
        ]
    kids += [button("YesBtn", (-170, -230), (280, 120), "#6CD36B", ""),
             button("NoBtn", (170, -230), (280, 120), "#FF8FB1", "", outline_color="#C2487F")]
    return node(name, STRETCH, dim(), kids=[
        node("BG", rect((0, 0), (900, 660)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))], kids=kids)])

write("Panel/FriendPanel", friend_panel())
write("Windows/NoticeNormalPanel", notice("NoticeNormalPanel", False))
write("Windows/NoticePartnerPanel", notice("NoticePartnerPanel", True))
