#!/usr/bin/env python3
"""Writes the tutorial overlay's template "Prefabs/GuidePanel" (run by hand; the JSON file is committed and may
be edited directly). Its pictures come from UI/Common (shapes tinted here) and from what the art generator
draws at build time under "Tolvo UI/" (GuideArt.cpp): the guide Tolvo on its dialog board, the aperture ring
and the finger."""
import os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dress_templates import STRETCH, image, node, rect, write

# The dark of the spotlights and the background: a deep plum, see-through enough to show the game below.
DARK = "#2A1640B3"

def guide_panel():
    ring_sizes = [150, 190, 230, 270]
    return node("GuidePanel", STRETCH, [{"type": "GuidePanel", "IsInLoading": False}], kids=[
        node("BlackBg", STRETCH, [image("UI/Common/white", DARK, True)], active=False),
        # The hole mask takes the taps outside the target; the two spotlights draw the dark around it.
        node("MaskContainer", STRETCH, [{"type": "GuideMask", "color": "#00000000", "raycastTarget": True}], kids=[
            node("TargetArea", rect((0, 0), (100, 100))),
            node("CircleMask", STRETCH, [image("UI/Common/white", DARK), {"type": "CircleGuidanceController"}]),
            node("RectMask", STRETCH, [image("UI/Common/white", DARK), {"type": "RectGuidanceController"}], active=False),
        ], active=False),
        node("CloneContainer", STRETCH),
        node("Aperture", rect((0, 0), (300, 300)), kids=[
            node("a%d" % i, rect((0, 0), (s, s)), [image("Tolvo UI/guide_ring", "#FFFFFF")]) for i, s in enumerate(ring_sizes)
        ], active=False),
        node("Finger", rect((60, -80), (140, 140)), [image("Tolvo UI/guide_finger")], active=False),
        node("ClickArea", rect((0, 0), (4000, 4000)), [image("UI/Common/white", "#FFFFFF00", True),
                                                        {"type": "Button", "transition": "None"}]),
        # The guiding role also shows on the dialog board itself; these two stay in an unshown group.
        node("Role", STRETCH, kids=[
            node("LeftRoleSprite", rect((260, 260), (420, 280), anchor=(0, 0)), [image(None)]),
            node("RightRoleSprite", rect((-260, 260), (420, 280), anchor=(1, 0)), [image(None)]),
        ], active=False),
        node("DialogBgSprite", rect((0, 0), (768, 512)), [image("Tolvo UI/guide_tolvo", "#FFFFFF", preserveAspect=False)], kids=[
            node("Text", rect((0, 0), (0, 0), anchor=(0.45, 0.16), anchor_max=(0.94, 0.84)),
                 [{"type": "Text", "text": "", "fontSize": 44, "color": "#5B2C6F", "alignment": "MiddleCenter",
                   "fontStyle": "Bold", "raycastTarget": False, "bestFit": True, "bestFitMin": 22, "bestFitMax": 48}]),
        ], active=False),
    ])

if __name__ == "__main__":
    write("Prefabs/GuidePanel.json", guide_panel())
