#!/usr/bin/env python3
"""Writes the gold windows' and the daily sign-in's templates (run by hand; the JSON files are committed and may
be edited directly): "Windows/GetGoldPanel", "prefabs/ShopGoldItem" (the free daily gold tile, shown inside the
gold window), "Windows/GoldUnlockPanel", "Panel/SignPanel", "prefabs/SigninItem", and the two reward windows
nothing opens, "Prefabs/GachaAnimPanel" and "Windows/RoleRewardPanel". Their pictures come from UI/Common,
UI/Start and UI/Reward and from what the art generator draws at build time (UI/Gold); coins, thumbnails and
capsule halves from bundles are set by code."""
import json, os

from dress_templates import STRETCH, image, node, outline, rect, shadow, sliced, text, write

HERE = os.path.dirname(os.path.abspath(__file__))

def dim(raycast=True):
    return [{"type": "CanvasGroup"}, image("UI/Common/white", "#2A1B3DAA", raycast)]

def label(name, t, size, color="#FFFFFF", pos=(0, 0), box=(300, 80), line=None, **extra):
    comps = [text(t, size, color, **extra)]
    if line:
        comps.append(outline(line, (3, -3)))
    return node(name, rect(pos, box), comps)

def pill_button(name, pos, size, color, line, kids=(), active=True):
    return node(name, rect(pos, size), [sliced("UI/Common/button_round", color, True), {"type": "Button"}, shadow()],
                kids=list(kids), active=active)

def ribbon(pos, width=760, height=150, size=56):
    return node("title", rect(pos, (width, height)), [image("UI/Start/ribbon")], kids=[
        node("Text", rect((0, 14), (width - 140, height - 60)),
             [text("", size, bestFit=True, bestFitMin=24, bestFitMax=size), outline("#C2487F", (4, -4)), shadow()])])

def close_button(pos):
    return node("CloseBtn", rect(pos, (110, 110)), [image("UI/Common/circle", "#FF6F7F", True), {"type": "Button"}, shadow()], kids=[
        node("Ring", STRETCH, [image("UI/Common/ring", "#FFFFFFAA")]),
        label("Text", "X", 56, line="#B23A4A", box=(110, 110))])

# The milestones of layout B, as the shipped global table has them: one label per entry along the bar.
def milestones():
    with open(os.path.join(HERE, "..", "Resources", "Table", "global.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("{"):
                row = json.loads(line)
                if row["stringID"] == "adGetCoinAward":
                    return json.loads(row["param1"])
    return []

BAR = 560

def layout_a():
    return node("AGroup", rect((-250, -140), (660, 200)), [{"type": "CanvasGroup"}], kids=[
        label("desc", "", 36, "#8A4FA8", (0, 50), (640, 70), bestFit=True, bestFitMin=20, bestFitMax=36),
        # What the next video pays: a play mark, a coin and the amount on a pill.
        node("Next", rect((0, -35), (300, 80)), [sliced("UI/Common/button_round", "#FFE3EE")], kids=[
            node("Play", rect((-95, 0), (60, 60)), [image("UI/Gold/play")]),
            node("Coin", rect((-40, 0), (54, 54)), [image("UI/Reward/coin")])]),
        label("num", "X 0", 40, "#FFB020", (75, -35), (170, 70), line="#8A4FA8", alignment="MiddleLeft"),
    ])

def layout_b():
    marks = milestones()
    last = marks[-1][0] if marks else 1
    kids = [
        label("desc", "", 36, "#8A4FA8", (0, 95), (640, 70), bestFit=True, bestFitMin=20, bestFitMax=36),
        node("proBg", rect((0, -35), (BAR + 20, 46)), [sliced("UI/Common/button_round", "#F1E4F7")], kids=[
            node("pro", rect((0, 0), (BAR, 30)), [image("UI/Common/white", "#FFB020", imageType="Filled",
                                                        fillMethod="Horizontal", fillOrigin=0, fillAmount=0)]),
        ]),
    ]
    for i, (count, bonus) in enumerate(marks):
        x = -BAR / 2 + BAR * count / last
        kids.append(node("num%d" % i, rect((x - 20, -80), (120, 50)),
                         [text("x %d" % bonus, 30, "#FFFFFF"), outline("#B2487F", (3, -3))], kids=[
            node("Gift", rect((0, 90), (64, 64)), [image("UI/Gold/gift")], kids=[
                node("Count", rect((22, -22), (40, 40)), [image("UI/Common/circle", "#FF6FA8")], kids=[
                    node("Text", STRETCH, [text(str(count), 26, "#FFFFFF")])])]),
        ]))
    return node("BGroup", rect((-250, -140), (660, 260)), [{"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                                              "blocksRaycasts": False}], kids=kids)

def gold_window():
    bg = node("BG", rect((0, -70), (1340, 760)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))], kids=[
        node("Dots", STRETCH, kids=[
            node("d%d" % i, rect((x, y), (s, s)), [image("UI/Common/circle", c)])
            for i, (x, y, s, c) in enumerate([(-600, 300, 44, "#FFD6E6"), (-560, -340, 34, "#CFF3FF"), (80, 320, 30, "#D9CCFF"),
                                              (40, -360, 40, "#FFE9A8")])]),
        node("Glow", rect((-250, 170), (500, 500)), [image("UI/Gold/today_light", "#FFFFFFCC")]),
        node("Pile", rect((-250, 175), (280, 230)), [image("UI/Gold/pile", preserveAspect=True)]),
        label("Des", "X 0", 76, "#FFC531", (-250, 40), (460, 100), line="#B2487F"),
        layout_a(),
        layout_b(),
        pill_button("OK", (-250, -305), (380, 110), "#6CD36B", "#2F8A3B", kids=[
            node("Icon", rect((0, 0), (90, 90)), [image("UI/Gold/play")])]),
        node("FreeGold", rect((330, -20), (500, 620)), [sliced("UI/Common/panel_round", "#FFFDF2"), shadow("#8A4FA833", (0, -6))]),
        ribbon((0, 370), 700, 150, 56),
        close_button((620, 330)),
    ])
    return node("GetGoldPanel", STRETCH, dim(), kids=[bg])

def shop_gold_item():
    return node("ShopGoldItem", rect((0, 0), (460, 600)), kids=[
        node("Glow", rect((0, 90), (420, 420)), [image("UI/Gold/today_light", "#FFFFFFAA")]),
        node("show", rect((0, 100), (180, 180)), [image("")]),
        node("Free", rect((-130, 240), (180, 70)), [sliced("UI/Common/button_round", "#FF5F9E"), shadow()], kids=[
            label("Text", "", 38, box=(170, 60), line="#C2487F")], active=False),
        node("CoinSmall", rect((-80, -40), (64, 64)), [image("UI/Reward/coin")]),
        label("goldBase", "0", 64, "#FFB020", (70, -40), (200, 90), line="#8A4FA8", alignment="MiddleLeft"),
        node("extraGold", rect((130, 180), (140, 140)), [image("UI/Common/circle", "#FFE066"), shadow()], kids=[
            label("Text", "+0", 40, "#FF6FA8", (0, 10), (140, 60), line="#FFFFFF"),
            label("tip", "", 26, "#8A4FA8", (0, -30), (140, 40))], active=False),
        pill_button("Buy", (0, -200), (380, 120), "#6CD36B", "#2F8A3B", kids=[
            label("Text", "", 44, box=(360, 100), line="#2F8A3B", bestFit=True, bestFitMin=22, bestFitMax=44)]),
    ])

def gold_unlock_window():
    bg = node("BG", rect((0, -20), (900, 820)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))], kids=[
        node("Gold", rect((0, 330), (420, 90)), [sliced("UI/Common/button_round", "#7A4A1ECC")], kids=[
            node("Coin", rect((-165, 0), (70, 70)), [image("UI/Reward/coin")]),
            label("BalanceText", "", 34, "#FFE9C7", (-50, 0), (170, 70), alignment="MiddleLeft"),
            label("Text", "0", 44, "#FFE066", (110, 0), (150, 70), line="#7A4A1E", alignment="MiddleRight"),
        ]),
        node("Stage", rect((0, 60), (440, 440)), [image("UI/Common/circle", "#FFE3EE")]),
        node("Role", rect((0, -120), (300, 300), scale=0.5)),
        node("RoomShow", rect((0, 60), (320, 320)), [image("", preserveAspect=True)], active=False),
        label("Des", "", 46, "#8A4FA8", (0, -210), (800, 90), bestFit=True, bestFitMin=22, bestFitMax=46),
        pill_button("NoButton", (-190, -320), (300, 120), "#FF8FB1", "#C2487F", kids=[
            label("Text", "", 50, box=(280, 100), line="#C2487F")]),
        pill_button("YesButton", (190, -320), (300, 120), "#6CD36B", "#2F8A3B", kids=[
            label("Text", "", 50, box=(280, 100), line="#2F8A3B")]),
    ])
    return node("GoldUnlockPanel", STRETCH, dim(), kids=[bg])

CELL = (170, 180)

def signin_cell(name, size, sprite, show_size):
    w, h = size
    return node(name, rect((0, 0), size), [sliced(sprite, "#FFFFFF", True), shadow("#8A4FA833", (0, -5))], kids=[k for k in [
        node("Light", rect((0, 0), (w * 1.7, h * 1.7)), kids=[
            node("Image", STRETCH, [image("UI/Gold/today_light", "#FFFFFF00")])]),
        node("Band", rect((0, h / 2 - 26), (w * 0.8, 42)), [sliced("UI/Gold/band", "#FFFFFF")]),
        label("Text", "", 28 if w < 200 else 40, pos=(0, h / 2 - 24), box=(w * 0.8, 42), line="#C2487F"),
        node("Glow", rect((0, 0), (w * 0.95, w * 0.95)), [image("UI/Gold/today_light", "#FFFFFF99")]) if w > 200 else None,
        node("show", rect((0, -2), show_size), [image("")]),
        label("num", "x 0", 32 if w < 200 else 44, "#FFB020", (0, -h / 2 + 28), (w, 48), line="#8A4FA8"),
        node("ads", rect((w / 2 - 22, h / 2 - 62), (58, 46)), [image("UI/Gold/ads_badge")], active=False),
        node("Signined", STRETCH, kids=[
            node("Veil", STRETCH, [sliced("UI/Gold/veil", "#FFFFFF")]),
            node("yes", rect((0, 0), (w * 0.7, w * 0.7)), [image("UI/Gold/stamp")]),
        ], active=False),
    ] if k])

def sign_panel():
    cols, rows, gap = 7, 4, 14
    gw = cols * CELL[0] + (cols - 1) * gap
    gh = rows * CELL[1] + (rows - 1) * gap
    bg = node("BG", rect((0, -30), (1800, 960)), [sliced("UI/Common/panel_round", "#FFF6FA", True), {"type": "Button", "transition": "None"},
                                                 shadow("#8A4FA855", (0, -10))], kids=[
        node("Dots", STRETCH, kids=[
            node("d%d" % i, rect((x, y), (s, s)), [image("UI/Common/circle", c)])
            for i, (x, y, s, c) in enumerate([(-850, 420, 40, "#FFD6E6"), (860, -430, 34, "#CFF3FF"), (-860, -440, 30, "#D9CCFF"),
                                              (850, 430, 44, "#FFE9A8")])]),
        node("Grid", rect((-205, -10), (gw, gh)), [{"type": "GridLayoutGroup", "cellSize": list(CELL), "spacing": [gap, gap],
                                                   "constraint": "FixedColumnCount", "constraintCount": cols,
                                                   "childAlignment": "UpperLeft"}]),
        signin_cell("EndItem", (330, gh), "UI/Gold/cell_end", (240, 240)),
        node("roleTitle", rect((635, 410), (360, 70)), [sliced("UI/Common/button_round", "#B9A7FF")], kids=[
            label("Text", "", 34, box=(340, 60), line="#6A4FC8", bestFit=True, bestFitMin=18, bestFitMax=34)]),
        label("Des", "", 40, "#8A4FA8", (-205, -440), (1200, 60), bestFit=True, bestFitMin=20, bestFitMax=40),
        ribbon((-205, 460), 720, 140, 54),
    ])
    bg["children"][2]["rect"]["anchoredPosition"] = [650, -10]
    return node("SignPanel", STRETCH, dim(), kids=[bg])

def gacha_anim_panel():
    return node("GachaAnimPanel", STRETCH, [{"type": "CanvasGroup"}, image("UI/Common/white", "#00000000", True)], kids=[
        node("gacha", rect((0, 0), (200, 220)), kids=[
            node("light", rect((0, 0), (760, 760)), [image("UI/Gold/light")], active=False),
            node("light_rate", rect((0, 0), (760, 760)), [image("UI/Gold/light_rate")], active=False),
            node("gachaUp", rect((0, 0), (200, 110), pivot=(0.5, 0)), [image("")]),
            node("gachaDown", rect((0, 0), (200, 110), pivot=(0.5, 1)), [image("")]),
        ]),
    ])

def role_reward_window():
    bg = node("BG", rect((0, 0), (760, 720)), kids=[
        node("ef", rect((0, 40), (1000, 1000)), [image("UI/Common/circle", "#FFF3B088")]),
        node("animEffect", rect((0, 40), (820, 820)), [image("UI/Reward/sparkle_ring")], active=False),
        node("Card", rect((0, -10), (640, 580)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))]),
        node("show", rect((0, 40), (220, 220)), [image("")]),
        node("NumText", rect((150, -70), (200, 80)), [text("X1", 56, "#FFE066"), outline("#B2487F", (4, -4))], active=False),
        node("DesBg", rect((0, -150), (520, 90)), [sliced("UI/Common/button_round", "#FFE3EE")], kids=[
            node("Des", STRETCH, [text("", 40, "#8A4FA8")])]),
        node("GetItemIcon", rect((210, 150), (150, 64)), [sliced("UI/Common/button_round", "#7ED67A")], kids=[
            label("Text", "", 32, box=(140, 56), line="#2E8B3A")], active=False),
        ribbon((0, 300), 640, 150, 60),
        pill_button("OK", (0, -275), (300, 120), "#6CD36B", "#2F8A3B", kids=[label("Text", "OK", 52, box=(280, 100), line="#2F8A3B")]),
    ])
    return node("RoleRewardPanel", STRETCH, dim(), kids=[bg])

if __name__ == "__main__":
    write("Windows/GetGoldPanel.json", gold_window())
    write("prefabs/ShopGoldItem.json", shop_gold_item())
    write("Windows/GoldUnlockPanel.json", gold_unlock_window())
    write("Panel/SignPanel.json", sign_panel())
    write("prefabs/SigninItem.json", signin_cell("SigninItem", CELL, "UI/Gold/cell", (120, 120)))
    write("Prefabs/GachaAnimPanel.json", gacha_anim_panel())
    write("Windows/RoleRewardPanel.json", role_reward_window())
