#!/usr/bin/env python3
"""Writes the start scene "Scene/Start" and the title screen "Panel/StartPanel" templates (run by hand; the
JSON files are committed and may be edited directly)."""
import json, os

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}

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
    d = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    d.update(extra)
    return d

def text(t, size, color="#FFFFFF", **extra):
    d = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "fontStyle": "Bold", "horizontalOverflow": "Overflow", "raycastTarget": False}
    d.update(extra)
    return d

def outline(color="#C2487F", dist=(4, -4)):
    return {"type": "Outline", "effectColor": color, "effectDistance": list(dist)}

def shadow(color="#00000040", dist=(0, -8)):
    return {"type": "Shadow", "effectColor": color, "effectDistance": list(dist)}

def title_art(name, title, subtitle, title_size):
    return node(name, rect((0, 190), (1100, 520)), kids=[
        node("Dress", rect((-500, 60), (200, 240)), [image("UI/Start/dress")]),
        node("Star1", rect((520, 160), (90, 90)), [image("UI/Common/spark", "#FFE066")]),
        node("Star2", rect((590, 60), (56, 56)), [image("UI/Common/spark", "#FFFFFF")]),
        node("Ribbon", rect((40, -40), (900, 240)), [image("UI/Start/ribbon")], kids=[
            node("Title", rect((0, 16), (840, 160)), [text(title, title_size), outline(), shadow()]),
        ]),
        node("Subtitle", rect((40, -200), (900, 80)), [text(subtitle, 44, "#8A4FA8", fontStyle="Normal")]),
    ], active=False)

def bubbles():
    spots = [(-780, 380, 150, "#FFFFFF55"), (-640, -330, 220, "#FFB3CF66"), (760, 330, 200, "#B9A7FF66"),
             (820, -300, 120, "#FFFFFF55"), (-880, 40, 90, "#FFE08A66"), (600, -440, 260, "#FFC7DD55"),
             (-300, 460, 80, "#FFFFFF66"), (330, 470, 110, "#FFE08A55")]
    return node("Bubbles", STRETCH, kids=[
        node("Bubble%d" % i, rect((x, y), (s, s)), [image("UI/Common/circle", c)]) for i, (x, y, s, c) in enumerate(spots)])

def start_panel():
    start_button = node("StartButton", rect((0, -250), (460, 160)), [
        image("UI/Common/button_round", "#FF6FA5", True, imageType="Sliced"), {"type": "Button"}], kids=[
        node("Text", rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1)), [text("", 68), outline("#C2487F", (3, -3))]),
    ])
    # The debug entry: an invisible corner that still takes the tap (hidden for good after one use).
    gm = node("GM", rect((70, -70), (140, 140), anchor=(0, 1)), [image("UI/Common/white", "#FFFFFF00", True),
                                                               {"type": "Button", "transition": "None"}])
    bg = node("BG", STRETCH, [image("UI/Start/sky", raycast=True)], kids=[
        bubbles(),
        title_art("INLAND", "换装小屋", "快来打扮你的小伙伴吧！", 110),
        title_art("EN", "Dress-Up Studio", "Dress up your new friends!", 84),
        start_button, gm,
    ])
    tip = node("Tip", rect((300, -290), (180, 180)), kids=[
        node("Image", rect(size=(180, 180)), [image("UI/Start/tip_hand")]),
    ], active=False)
    return node("StartPanel", STRETCH, [{"type": "CanvasGroup"}], [bg, tip])

def layer(name, order):
    return node(name, STRETCH, [{"type": "Canvas", "sortingOrder": order}, {"type": "CanvasScaler"}])

def start_scene():
    screenshot = node("Screenshot", kids=[
        node("ScreenshotManager"),
        # The photo cut-out canvas: drawn above the panels, empty until the photo mode uses it.
        node("ScreenshotCutterCanvas", None, [{"type": "Canvas", "sortingOrder": 20}, {"type": "CanvasScaler"}],
             [node("SelectionArea", rect(size=(1200, 800)))]),
        node("Camera"),
        # Covers the screen from the first frame until the title screen opens and hides it.
        node("MaskCanvas", None, [{"type": "Canvas", "sortingOrder": 30}, {"type": "CanvasScaler"}],
             [node("Mask", STRETCH, [image("UI/Start/sky", raycast=True)])]),
    ])
    audio = node("AudioCtr", None, [{"type": "AudioCtr"}])
    common = node("CommonObject", None, [
        {"type": "AudioSource", "clip": "Music/bgm", "loop": True, "volume": 0.5, "playOnAwake": False},
        {"type": "CommonObject"}])
    guide = node("GuideEvent", None, [{"type": "GuideEvent"}])
    events = node("EventSystem", None, [{"type": "EventSystem"}])
    canvas_root = node("CanvasRoot", None, [{"type": "GameLanuch"}],
                       [layer(n, i) for i, n in enumerate(["Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"])])
    return node("Start", kids=[screenshot, audio, common, guide, events, canvas_root])

def write(rel, tree):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

if __name__ == "__main__":
    write("Scene/Start.json", start_scene())
    write("Panel/StartPanel.json", start_panel())
