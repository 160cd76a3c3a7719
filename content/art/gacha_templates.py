#!/usr/bin/env python3
"""Writes the capsule machine's templates (run by hand; the JSON files are committed and may be edited
directly): "Panel/GachaPanel", "prefabs/GachaDressItem" and "prefabs/GachaColorItem". The machine's pictures
come from what the art generator draws at build time (UI/Gacha, the groups "CapsuleToyBalls" and "alertEff")
and from UI/Common, UI/Hub and UI/Reward."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from start_templates import rect, node, image, text, outline, shadow, STRETCH, write

def marker(step):
    # The tutorial's target of a step (its handlers drive the gacha through events 54 to 56).
    return {"type": "GuideInfoCollect", "GuideID": step}

def sliced(sprite, color="#FFFFFF", raycast=False):
    return image(sprite, color, raycast, imageType="Sliced")

def scaled(r, s):
    r["scale"] = [s, s, 1]
    return r

def button_comps(sprite, color, sliced_image=True):
    img = sliced(sprite, color, True) if sliced_image else image(sprite, color, True)
    return [img, {"type": "Button"}, shadow("#8A4FA855", (0, -8))]

def particles(name, pos, sprite, color, count, speed, life, size, angle=180, active=True, gravity=0):
    return node(name, rect(pos, (10, 10)), [{"type": "ParticleSystem", "looping": False, "duration": 0.8,
        "playOnAwake": False, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "startSpeed": list(speed),
        "startLifetime": list(life), "startSize": list(size), "shapeAngle": angle, "startRotation": [0, 360],
        "gravity": gravity, "sprite": sprite, "raycastTarget": False, "startColor": color,
        "sizeOverLifetime": [1, 0.2], "colorOverLifetime": ["#FFFFFFFF", "#FFFFFF00"]}], active=active)

# --- The machine ---

# Balls piled in the dome, bottom rows first: (x, y, colour index, size).
BALLS = [(-150, -120, 0, 104), (-50, -140, 1, 110), (60, -138, 2, 106), (160, -112, 3, 100),
         (-190, -30, 4, 96), (-95, -45, 5, 104), (10, -50, 0, 100), (110, -40, 1, 102), (200, -20, 2, 90),
         (-140, 50, 3, 98), (-40, 40, 4, 104), (65, 55, 5, 96), (160, 70, 0, 92), (-80, 130, 1, 94),
         (30, 135, 2, 98), (120, 150, 3, 86)]

def machine():
    balls = node("BallContent", rect((0, 125), (440, 420)), kids=[
        node("Ball%d" % i, rect((x, y), (s, s)), [image("UI/Gacha/ball%d" % c)]) for i, (x, y, c, s) in enumerate(BALLS)])
    arrows = node("Arrow", rect((-150, -245), (250, 250)), [image("UI/Common/ring", "#FFFFFF55")], kids=[
        node("a%d" % i, scaled(rect(pos, (64, 64)), 1), [image("UI/Gacha/arrow", "#FFE066", rotation=0)])
        for i, pos in enumerate([(-150, 0), (-118, 84), (-118, -84)])])
    for i, a in enumerate(arrows["children"]):
        a["rect"]["rotation"] = [0, 40, -40][i]
        a["components"][0].pop("rotation")
        a["components"][0]["color"] = "#FFE06655"
    start = node("StartButton", rect((0, -480), (330, 110)),
                 [{"type": "CanvasGroup"}] + button_comps("UI/Common/button_round", "#5CCB7A") + [marker(14)], kids=[
        node("Coin", rect((-80, 2), (84, 84)), [image("UI/Reward/coin")]),
        node("ExpendCoin", rect((40, 2), (200, 90)), [text("x100", 60), outline("#2F8A3B", (4, -4))]),
    ])
    return node("GachaBG", rect((-200, 0), (640, 980)), [marker(15)], kids=[
        node("Shadow", rect((0, -410), (620, 60)), [image("UI/Common/circle", "#8A4FA833")]),
        node("Body", rect((0, -250), (560, 330)), [image("UI/Gacha/machine_body")]),
        node("Dome", rect((0, 125), (520, 520)), [image("UI/Gacha/dome")]),
        balls,
        node("DomeShine", rect((0, 125), (520, 520)), [image("UI/Gacha/dome_shine")]),
        node("Collar", rect((0, -100), (600, 70)), [image("UI/Gacha/collar")]),
        node("Cap", rect((0, 400), (300, 110)), [image("UI/Gacha/cap")]),
        node("TargetFx", rect((175, -195), (20, 20))),
        arrows,
        node("GachaButton", rect((-150, -245), (160, 160)), [image("UI/Gacha/handle")], kids=[
            particles("GachaButtonFx", (0, 0), "UI/Common/spark", "#FFE066", 14, (160, 320), (0.4, 0.8), (18, 36))]),
        particles("CircleLine", (0, -350), "UI/Reward/star", "#FFFFFF", 18, (220, 420), (0.5, 0.9), (24, 48)),
        node("RewardImg", rect((0, -345), (110, 110)), [image(None, "#FFFFFF00")], kids=[
            particles("RewardFx", (0, 0), "UI/Common/spark", "#FFF3A0", 20, (160, 360), (0.4, 0.9), (20, 44))],
             active=False),
        start,
    ])

def left_panel():
    coins = node("CoinEffect", rect((0, 0), (10, 10)), kids=[
        node("c%d" % i, rect((x, y), (70, 70)), [image("UI/Reward/coin", "#FFFFFF00")])
        for i, (x, y) in enumerate([(0, 0), (-14, 10), (12, -8), (-6, -14), (16, 12), (-18, -4), (6, 16), (0, -6)])])
    leaves = node("LeafEffect", rect((-130, 0), (10, 10)), kids=[
        node("l%d" % i, rect((x, y), (64, 64)), [image("UI/Reward/leaf", "#FFFFFF00")])
        for i, (x, y) in enumerate([(0, 0), (-12, 8), (10, -8), (-6, -12), (14, 10), (-16, -2), (6, 14), (0, -4)])])
    eff_clip = {"name": "Eff", "length": 1.0, "wrap": "loop", "curves": [
        {"path": "", "property": "scale.x", "keys": [[0, 1], [0.5, 1.25], [1.0, 1]]},
        {"path": "", "property": "scale.y", "keys": [[0, 1], [0.5, 1.25], [1.0, 1]]},
        {"path": "", "property": "alpha", "keys": [[0, 0.9], [0.5, 0.2], [1.0, 0.9]]}]}
    return node("LeftPanel", STRETCH, kids=[
        node("Close", rect((100, -225), (130, 130), (0, 1)), button_comps("UI/Common/circle", "#FF6B8B", False), kids=[
            node("Text", STRETCH, [text("✕", 64), outline("#B23A4A", (3, -3))])]),
        node("Gold", rect((360, -225), (300, 100), (0, 1)), [sliced("UI/Common/button_round", "#FFFFFFEE"), shadow("#8A4FA833", (0, -6))], kids=[
            node("Text", rect((35, 0), (220, 80)), [text("0", 52, "#FFB020"), outline("#8A4FA8", (3, -3))]),
            node("Image", rect((-125, 0), (96, 96)), [image("UI/Reward/coin")], kids=[
                particles("Dot", (0, 0), "UI/Common/spark", "#FFE066", 16, (120, 260), (0.4, 0.7), (16, 32), active=False),
                coins]),
        ]),
        node("Leaf", rect((360, -340), (300, 100), (0, 1)), [sliced("UI/Common/button_round", "#FFFFFFEE"), shadow("#8A4FA833", (0, -6))], kids=[
            node("Text", rect((35, 0), (200, 80)), [text("0", 52, "#3DBE5A"), outline("#2E6B3A", (3, -3))]),
            node("Image", rect((-115, 0), (90, 90)), [image("UI/Reward/leaf")]),
            leaves,
        ]),
        node("FriendButton", rect((130, 150), (170, 170), (0, 0)), button_comps("UI/Common/circle", "#B98BFF", False) + [marker(18)], kids=[
            node("Eff", rect((0, 0), (200, 200)), [image("UI/Common/ring", "#FFFFFF"),
                                                   {"type": "Animator", "playOnAwake": False, "clip": "Eff", "clips": [eff_clip]}]),
            node("Icon", rect((0, 14), (112, 112)), [image("UI/Hub/icon_friend"), marker(17)]),
            node("Text", rect((0, -62), (220, 60)), [text("", 36), outline("#6A4FC8", (3, -3))]),
        ]),
    ])

def prize_list():
    content = node("Content", rect((0, 0), (0, 0), (0, 1), (1, 1), pivot=(0.5, 1)), [
        {"type": "GridLayoutGroup", "padding": [22, 22, 22, 22], "cellSize": [150, 150], "spacing": [18, 18],
         "childAlignment": "UpperCenter", "constraint": "Flexible"},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])
    viewport = node("Viewport", rect((0, -40), (-30, -110), (0, 0), (1, 1)),
                    [image("UI/Common/white", "#FFFFFF00", True), {"type": "RectMask2D"}], [content])
    return node("DressVerticalGroupItem", rect((-320, -75), (560, 860), (1, 0.5)),
                [sliced("UI/Hub/list_panel", "#FFFFFF"), shadow("#8A4FA844", (0, -10)),
                 {"type": "ScrollRect", "content": "DressVerticalGroupItem/Viewport/Content",
                  "viewport": "DressVerticalGroupItem/Viewport", "horizontal": False,
                  "vertical": True, "movementType": "Clamped"}], kids=[
        node("Head", rect((0, -20), (360, 100), (0.5, 1)), [image("UI/Start/ribbon")], kids=[
            node("Capsule", rect((-120, 8), (80, 80)), [image("UI/Gacha/ball0")]),
            node("Capsule2", rect((120, 8), (80, 80)), [image("UI/Gacha/ball1")]),
            node("Star", rect((0, 10), (70, 70)), [image("UI/Reward/star")]),
        ]),
        viewport])

def color_panel():
    strip = node("ColorPanel", rect((0, -350), (520, 80)), [
        {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 4, "childControlWidth": False,
         "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}])
    return node("ColorPanel", rect((-320, -75), (560, 860), (1, 0.5)),
                [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                 {"type": "GachaColorPanel"}, sliced("UI/Hub/list_panel", "#FFFFFF", True), shadow("#8A4FA844", (0, -10))], kids=[
        node("Floor", rect((0, -290), (340, 60)), [image("UI/Common/circle", "#8A4FA82A")]),
        node("Glow", rect((0, 0), (460, 460)), [image("UI/Gacha/light", "#FFFFFF88")]),
        node("Role", scaled(rect((0, -280), (10, 10)), 0.55)),
        strip,
        node("Close", rect((222, 372), (100, 100)), button_comps("UI/Common/circle", "#FF6B8B", False), kids=[
            node("Text", STRETCH, [text("✕", 50), outline("#B23A4A", (3, -3))])]),
    ])

def anim_panel():
    return node("GachaAnimPanel", STRETCH, [{"type": "CanvasGroup"}, image("UI/Common/white", "#00000000", True)], kids=[
        node("gacha", rect((0, 15), (10, 10)), kids=[
            node("light", rect((0, 0), (900, 900)), [image("UI/Gacha/light")]),
            node("light_rate", rect((0, 0), (900, 900)), [image("UI/Gacha/light_rate")], active=False),
            node("gachaLeft", rect((90, 0), (192, 380)), [image(None)], active=False),
            node("gachaRight", rect((-90, 0), (192, 380)), [image(None)], active=False),
        ]),
        node("Reward", rect((0, 0), (120, 120)), [image(None, "#FFFFFF00")]),
    ])

# The prize window's clip: the card pops in with a bounce, the character hops; the event shows Yes and No.
PRIZE_CLIP = {
    "name": "GachaReward", "length": 0.9, "wrap": "once",
    "curves": [
        {"path": "BG", "property": "scale.x", "keys": [[0, 0.2], [0.25, 1.12], [0.38, 0.95], [0.5, 1.0]]},
        {"path": "BG", "property": "scale.y", "keys": [[0, 0.2], [0.25, 1.12], [0.38, 0.95], [0.5, 1.0]]},
        {"path": "BG/Role", "property": "anchoredPosition.y", "keys": [[0.3, -250], [0.45, -215], [0.6, -250]]},
    ],
    "events": [{"time": 0.8, "function": "ShowRewardOKBtn"}],
}

def stars(name, count, size, active=True):
    return node(name, rect((0, 40), (10, 10)), kids=[
        node("s%d" % i, scaled(rect((0, 0), (size, size)), 0), [image("UI/Reward/star")]) for i in range(count)],
        active=active)

def prize_window():
    bg = node("BG", rect((0, 0), (760, 860)), kids=[
        node("ef", rect((0, 40), (1100, 1100)), [image("UI/Common/circle")]),
        stars("star2", 6, 64),
        stars("star3", 4, 72, active=False),
        node("Card", rect((0, -10), (620, 700)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10)), marker(16)], kids=[
            node("Glow", rect((0, 40), (520, 520)), [image("UI/Common/circle", "#FFE9F488")]),
            node("Floor", rect((0, -240), (300, 50)), [image("UI/Common/circle", "#8A4FA82A")]),
        ]),
        node("Role", scaled(rect((0, -250), (10, 10)), 0.5)),
        stars("star1", 8, 64),
        node("title", rect((0, 330), (640, 150)), [image("UI/Start/ribbon")], kids=[
            node("Text", rect((0, 14), (520, 100)), [text("", 58), outline("#C2487F", (4, -4)), shadow()]),
            node("icon", rect((-255, 14), (96, 96)), [image(None, preserveAspect=True)]),
            node("cn", rect((0, 105), (300, 60)), [text("扭蛋大奖", 40, "#FF6FA8"), outline("#FFFFFF", (3, -3))], active=False),
            node("en", rect((0, 105), (300, 60)), [text("NEW!", 44, "#FF6FA8"), outline("#FFFFFF", (3, -3))], active=False),
        ]),
        node("leaf", rect((200, -205), (170, 80)), [sliced("UI/Common/button_round", "#E6FFE9")], kids=[
            node("Image", rect((-45, 0), (70, 70)), [image("UI/Reward/leaf")]),
            node("Text", rect((30, 0), (110, 70)), [text("+1", 44, "#3DBE5A"), outline("#FFFFFF", (3, -3))]),
        ]),
        node("color", rect((-235, 170), (84, 84)), [image("UI/Gacha/badge_color")], active=False),
        node("rate", rect((235, 170), (84, 84)), [image("UI/Gacha/badge_rare")], active=False),
        node("NoButton", rect((-160, -385), (220, 120)), button_comps("UI/Common/button_round", "#59B7FF"), kids=[
            node("Text", STRETCH, [text("✔", 70), outline("#2F6FB8", (3, -3))])], active=False),
        node("YesButton", rect((150, -385), (300, 120)), button_comps("UI/Common/button_round", "#FF8FB1"), kids=[
            node("Coin", rect((-95, 8), (64, 64)), [image("UI/Reward/coin")]),
            node("Text", rect((20, 8), (160, 70)), [text("100", 50), outline("#C2487F", (3, -3))]),
            node("des", rect((0, 92), (340, 50)), [text("", 36, "#FFFFFF"), outline("#C2487F", (3, -3))]),
        ], active=False),
    ])
    ani = node("Ani", rect((0, 0), (760, 860)),
               [{"type": "Animator", "playOnAwake": False, "clip": "GachaReward", "clips": [PRIZE_CLIP]},
                {"type": "AniEvent"}], kids=[bg])
    return node("GachaRewardPanel", STRETCH,
                [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                 image("UI/Common/white", "#2A1B3D99", True)], kids=[ani])

def gacha_panel():
    confetti = node("Confetti", STRETCH, kids=[
        node("d%d" % i, rect((x, y), (s, s)), [image("UI/Common/circle", c)])
        for i, (x, y, s, c) in enumerate([(-860, 300, 60, "#FFFFFF88"), (-560, 420, 40, "#FFE08A99"),
                                          (-30, 460, 50, "#B9A7FF88"), (280, 380, 36, "#FFFFFF99"),
                                          (-900, -300, 90, "#FFB3CF77"), (-700, -120, 30, "#FFFFFF88")])])
    return node("GachaPanel", STRETCH, [{"type": "CanvasGroup"}], kids=[
        node("Bg", STRETCH, [image("UI/Gacha/bg", "#FFFFFF", True)]),
        confetti,
        prize_list(),
        node("Mask", STRETCH, [image("UI/Common/white", "#2A1B3D00", True)]),
        machine(),
        # Above the machine, so the coins fly in front of it into the slot.
        left_panel(),
        color_panel(),
        anim_panel(),
        prize_window(),
    ])

def dress_item():
    return node("GachaDressItem", rect((0, 0), (150, 150)), [sliced("UI/Gacha/tile", "#FFFFFF", True), {"type": "Button"}], kids=[
        node("show", rect((0, 0), (120, 120)), [image(None, preserveAspect=True)]),
        node("SelectBG", STRETCH, [sliced("UI/Gacha/tile_select")], active=False),
        node("color", rect((60, 62.5), (44, 44)), [image("UI/Gacha/badge_color")], active=False),
        node("rate", rect((60, 62.5), (44, 44)), [image("UI/Gacha/badge_rare")], active=False),
        node("got", rect((0, -52), (130, 40)), [sliced("UI/Common/button_round", "#5CCB7A")], kids=[
            node("Text", STRETCH, [text("", 26), outline("#2F8A3B", (2, -2))])], active=False),
    ])

def color_item():
    return node("GachaColorItem", rect((0, 0), (60, 60)), [image("UI/Common/circle", "#FFFFFF", True), {"type": "Button"},
                                                          shadow("#8A4FA844", (0, -4))], kids=[
        node("color", rect((0, 0), (48, 48)), [image("UI/Common/circle")]),
        node("got", rect((18, -18), (28, 28)), [image("UI/Common/circle", "#5CCB7A")], kids=[
            node("Text", STRETCH, [text("✔", 20), outline("#2F8A3B", (1, -1))])], active=False),
    ])

if __name__ == "__main__":
    write("Panel/GachaPanel.json", gacha_panel())
    write("prefabs/GachaDressItem.json", dress_item())
    write("prefabs/GachaColorItem.json", color_item())
