#!/usr/bin/env python3
"""Writes the reward windows' and task screens' templates (run by hand; the JSON files are committed and may be
edited directly): "Windows/RewardPanel", "Windows/QueueRewardPanel", "Windows/TaskRewardPanel",
"Panel/TaskPanel", "prefabs/TaskItem" and "prefabs/TaskTipItem". Their pictures come from UI/Common (shapes
tinted here) and from what the art generator draws at build time (UI/Reward, Task/, the "alertEff" group)."""
import json, os

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), scale=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        r["scale"] = [scale, scale, 1]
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
    d = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        d["sprite"] = sprite
    d.update(extra)
    return d

def sliced(sprite, color, raycast=False):
    return image(sprite, color, raycast, imageType="Sliced")

def text(t, size, color="#FFFFFF", **extra):
    d = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "fontStyle": "Bold", "raycastTarget": False}
    d.update(extra)
    return d

def outline(color="#C2487F", dist=(3, -3)):
    return {"type": "Outline", "effectColor": color, "effectDistance": list(dist)}

def shadow(color="#00000033", dist=(0, -6)):
    return {"type": "Shadow", "effectColor": color, "effectDistance": list(dist)}

def button(name, pos, size, color, label, label_size=52, outline_color="#2F8A3B", active=True, extra_kids=()):
    return node(name, rect(pos, size), [sliced("UI/Common/button_round", color, True), {"type": "Button"}, shadow()], kids=[
        node("Text", STRETCH, [text(label, label_size), outline(outline_color)]),
        *extra_kids], active=active)

def dim():
    return [{"type": "CanvasGroup"}, image("UI/Common/white", "#2A1B3DAA", True)]

def stars(name, count, sprite, color="#FFFFFF", active=True):
    return node(name, rect((0, 0), (10, 10)), kids=[
        node("s%d" % i, rect((0, 0), (64, 64), scale=0), [image(sprite, color)]) for i in range(count)], active=active)

# The opening clip: the card pops in with a bounce; at its end the animation event shows OK (event 32).
REWARD_CLIP = {
    "name": "RewardShow", "length": 0.7, "wrap": "once",
    "curves": [
        {"path": "BG", "property": "scale.x", "keys": [[0, 0.2], [0.22, 1.12], [0.34, 0.95], [0.45, 1.0]]},
        {"path": "BG", "property": "scale.y", "keys": [[0, 0.2], [0.22, 1.12], [0.34, 0.95], [0.45, 1.0]]},
        {"path": "BG/itemBg", "property": "rotation", "keys": [[0, -12], [0.3, 6], [0.45, 0]]},
    ],
    "events": [{"time": 0.65, "function": "ShowRewardOKBtn"}],
}

def reward_window(name, rare_active):
    card = node("BG", rect((0, 0), (760, 720)), kids=[
        node("ef", rect((0, 40), (1000, 1000)), [image("UI/Common/circle", "#FFFFFF")]),
        node("animEffect", rect((0, 40), (820, 820)), [image("UI/Reward/sparkle_ring")]),
        node("Card", rect((0, -10), (640, 580)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))]),
        node("Dots", rect((0, -10), (600, 540)), kids=[
            node("d%d" % i, rect((x, y), (s, s)), [image("UI/Common/circle", c)])
            for i, (x, y, s, c) in enumerate([(-250, 200, 40, "#FFD6E6"), (240, 190, 30, "#D9CCFF"),
                                              (-260, -200, 34, "#CFF3FF"), (250, -210, 44, "#FFE9A8")])]),
        node("star2", rect((0, 40), (10, 10)), kids=[
            node("s%d" % i, rect((0, 0), (64, 64), scale=0), [image("UI/Reward/star", "#FFFFFF")]) for i in range(6)]),
        node("star3", rect((0, 40), (10, 10)), kids=[
            node("s%d" % i, rect((0, 0), (72, 72), scale=0), [image("UI/Reward/star", "#FFB3E6")]) for i in range(4)],
            active=rare_active),
        node("itemBg", rect((0, 40), (250, 250)), [sliced("UI/Common/panel_round", "#FFFFFF"), outline("#FFB3CF", (5, -5))], kids=[
            node("show", rect((0, 0), (200, 200)), [image(None, "#FFFFFF")]),
        ]),
        node("star1", rect((0, 40), (10, 10)), kids=[
            node("s%d" % i, rect((0, 0), (64, 64), scale=0), [image("UI/Reward/star", "#FFFFFF")]) for i in range(8)]),
        node("title", rect((0, 300), (640, 150)), [image("UI/Start/ribbon", "#FFFFFF")], kids=[
            node("Text", rect((0, 14), (560, 100)), [text("", 60), outline("#C2487F", (4, -4)), shadow()]),
            node("cn", rect((0, 105), (300, 60)), [text("恭喜获得", 40, "#FF6FA8"), outline("#FFFFFF", (3, -3))], active=False),
            node("en", rect((0, 105), (300, 60)), [text("YAY!", 44, "#FF6FA8"), outline("#FFFFFF", (3, -3))], active=False),
        ]),
        node("NumText", rect((150, -70), (200, 80)), [text("X1", 56, "#FFE066"), outline("#B2487F", (4, -4))], active=False),
        node("DesBg", rect((0, -150), (520, 90)), [sliced("UI/Common/button_round", "#FFE3EE")], kids=[
            node("Des", STRETCH, [text("", 40, "#8A4FA8")]),
        ]),
        button("OK", (0, -275), (300, 120), "#6CD36B", "OK", active=False),
    ])
    ani = node("Ani", rect((0, 0), (760, 720)),
               [{"type": "Animator", "playOnAwake": False, "clip": "RewardShow", "clips": [REWARD_CLIP]},
                {"type": "AniEvent"}], kids=[card])
    return node(name, STRETCH, dim(), kids=[ani])

def tip_item():
    return node("TaskTipItem", rect((0, 0), (130, 130)), kids=[
        node("Bg1", STRETCH, [image("UI/Common/circle", "#FFE3EE")], active=False),
        node("Bg2", STRETCH, [image("UI/Common/circle", "#DDF1FF")], active=False),
        node("gold", rect((0, 10), (86, 86)), [image("UI/Reward/coin")], kids=[
            node("Text", rect((0, -58), (160, 50)), [text("", 36, "#FFFFFF"), outline("#B2487F", (3, -3))])], active=False),
        node("leaf", rect((0, 10), (86, 86)), [image("UI/Reward/leaf")], kids=[
            node("Text", rect((0, -58), (160, 50)), [text("", 36, "#FFFFFF"), outline("#2E8B3A", (3, -3))])], active=False),
        node("icon", rect((0, 0), (110, 110)), [image(None)], active=False),
    ])

def task_item():
    return node("TaskItem", rect((0, 0), (960, 170)), [sliced("UI/Common/panel_round", "#FFFFFF"), shadow("#8A4FA833", (0, -5))], kids=[
        node("Des", rect((-200, 40), (520, 60)), [text("", 38, "#A36872", alignment="MiddleLeft")]),
        node("Reward", rect((-330, -35), (260, 50)), [text("", 26, "#FFFFFF", alignment="MiddleLeft"), outline("#F5735A", (2, -2))]),
        node("goldImage", rect((-170, -35), (50, 50)), [image("UI/Reward/coin")]),
        node("gold", rect((-105, -35), (80, 50)), [text("0", 34, "#63FFF2"), outline("#7F26AD", (3, -3))]),
        node("ItemGroup", rect((90, -10), (260, 130)),
             [{"type": "HorizontalLayoutGroup", "childAlignment": "MiddleLeft", "spacing": 6, "childControlWidth": False,
               "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        button("JumpTo", (340, 0), (220, 100), "#FF8FB1", "", 40, "#C2487F"),
        node("Suc", rect((340, 0), (120, 120)), [image("UI/Common/circle", "#7ED67A")], kids=[
            node("Star", rect((0, 0), (80, 80)), [image("UI/Reward/star")])], active=False),
    ])

def task_reward_window():
    return node("TaskRewardPanel", STRETCH, dim(), kids=[
        node("BG", rect((0, 0), (900, 700)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))], kids=[
            node("Glow", rect((0, 40), (760, 760)), [image("UI/Common/circle", "#FFF3B088")]),
            node("title", rect((0, 330), (760, 160)), [image("UI/Start/ribbon")], kids=[
                node("Text", rect((0, 16), (620, 90)), [text("", 46, bestFit=True, bestFitMin=24, bestFitMax=46),
                                                        outline("#C2487F", (4, -4)), shadow()])]),
            node("Des", rect((0, 200), (760, 70)), [text("", 42, "#8A4FA8")]),
            node("taskbg", rect((0, 70), (720, 150)), [sliced("UI/Common/button_round", "#FFE3EE")], kids=[
                node("title", rect((0, 38), (680, 50)), [text("", 34, "#FF6FA8")]),
                node("des", rect((0, -22), (680, 60)), [text("", 38, "#8A4FA8")]),
            ]),
            node("ItemGroup", rect((0, -100), (700, 150)),
                 [{"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 30, "childControlWidth": False,
                   "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}]),
            button("OK", (0, -270), (300, 120), "#6CD36B", "OK"),
        ]),
    ])

def task_set(name):
    return node(name, rect((0, 0), (560, 900)), [{"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}], kids=[
        node("BottomTitle", rect((0, 320), (460, 90)), [sliced("UI/Common/button_round", "#B9A7FF")], kids=[
            node("Text", STRETCH, [text("", 40), outline("#6A4FC8", (3, -3))])]),
        node("SpineParent", rect((0, -60), (300, 300), scale=0.4)) if name == "GuideTask" else
        node("Gift", rect((0, 110), (220, 220)), [image("Task/Gift")]),
        node("DesTxt", rect((0, -105), (480, 60)), [text("", 32, "#8A4FA8")]),
        node("rewardGroup", rect((0, -190), (480, 130)),
             [{"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 10, "childControlWidth": False,
               "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        node("ProBg", rect((0, -320), (440, 36)), [sliced("UI/Common/button_round", "#F1E4F7")], kids=[
            node("Pro", rect((0, 0), (430, 28)), [image("UI/Common/white", "#FF8FB1", imageType="Filled", fillMethod="Horizontal",
                                                          fillOrigin=0, fillAmount=0)]),
            node("Tip", rect((-211, 40), (100, 50)), [sliced("UI/Common/button_round", "#FFE066")], kids=[
                node("Text", STRETCH, [text("0/7", 28, "#8A4FA8")])]),
        ]),
        button("ReceiveBtn", (0, -405), (300, 100), "#FFB347", "", 44, "#C26A12"),
    ])

def task_panel():
    scroll = node("Scroll View", rect((0, -60), (1000, 700)), [{"type": "ScrollRect", "content": "Ani/BG/Scroll View/Viewport/Content",
                                                                   "viewport": "Ani/BG/Scroll View/Viewport", "horizontal": False, "movementType": "Clamped"}], kids=[
        node("Viewport", STRETCH, [{"type": "RectMask2D"}, image("UI/Common/white", "#FFFFFF01", True)], kids=[
            node("Content", rect((0, 0), (1000, 0), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
                 [{"type": "VerticalLayoutGroup", "padding": [20, 20, 10, 10], "childAlignment": "UpperCenter", "spacing": 16,
                   "childControlWidth": False, "childControlHeight": False, "childForceExpandWidth": False,
                   "childForceExpandHeight": False},
                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}])])])
    bg = node("BG", rect((-270, 0), (1060, 920)), [sliced("UI/Common/panel_round", "#FFF6FA"), shadow("#8A4FA855", (0, -10))], kids=[
        node("title", rect((0, 430), (760, 170)), kids=[
            node("GuideBg", STRETCH, [image("UI/Start/ribbon")], active=False),
            node("DailyBg", STRETCH, [image("UI/Start/ribbon", "#B9D8FF")], active=False),
            node("shadow", rect((3, 10), (680, 100)), [text("", 56, "#C2487F66")]),
            node("Text", rect((0, 16), (680, 100)), [text("", 56), outline("#C2487F", (4, -4))]),
        ]),
        scroll,
        button("Close", (490, 420), (110, 110), "#FF6F7F", "X", 56, "#B23A4A"),
    ])
    tip = node("Tip", rect((560, 0), (560, 920)), [sliced("UI/Common/panel_round", "#FFFDF2"), shadow("#8A4FA855", (0, -10))], kids=[
        node("Group", STRETCH, kids=[
            node("Title", rect((0, 405), (420, 80)), kids=[
                node("cn", STRETCH, [text("超级大奖", 52, "#FF6FA8"), outline("#FFFFFF", (4, -4))], active=False),
                node("tw", STRETCH, [text("超級大獎", 52, "#FF6FA8"), outline("#FFFFFF", (4, -4))], active=False),
                node("en", STRETCH, [text("Big Prize!", 52, "#FF6FA8"), outline("#FFFFFF", (4, -4))], active=False),
            ]),
            task_set("GuideTask"), task_set("DailyTask")]),
    ])
    return node("TaskPanel", STRETCH, dim(), kids=[
        node("AniPos", rect((820, 440), (10, 10))),
        node("Ani", rect((0, -20), (1700, 960)), kids=[bg, tip]),
    ])

def write(rel, tree):
    path = os.path.join(RES, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

write("Windows/RewardPanel", reward_window("RewardPanel", True))
write("Windows/QueueRewardPanel", reward_window("QueueRewardPanel", False))
write("Windows/TaskRewardPanel", task_reward_window())
write("Panel/TaskPanel", task_panel())
write("prefabs/TaskItem", task_item())
write("prefabs/TaskTipItem", tip_item())
