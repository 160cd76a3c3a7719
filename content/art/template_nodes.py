"""The building blocks of the hand-run template scripts: rects, objects, images, texts and their effects
as the template reader takes them, and writing one template as committed JSON under content/Resources."""
import json, os

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), scale=None, rot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale is not None:
        r["scale"] = [scale, scale, 1]
    if rot is not None:
        r["rotation"] = rot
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

def sliced(sprite, color, raycast=False, **extra):
    return image(sprite, color, raycast, imageType="Sliced", **extra)

def text(t, size, color="#FFFFFF", **extra):
    d = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "fontStyle": "Bold", "raycastTarget": False}
    d.update(extra)
    return d

def outline(color="#C2487F", dist=(3, -3)):
    return {"type": "Outline", "effectColor": color, "effectDistance": list(dist)}

def shadow(color="#00000033", dist=(0, -6)):
    return {"type": "Shadow", "effectColor": color, "effectDistance": list(dist)}

def write(rel, tree):
    path = os.path.join(RES, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")

