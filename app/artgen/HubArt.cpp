// The home hub's sprites: the sliding list's panel, the round function buttons and their icons, the gold
// counter, the card frames, the badges and the stage's resting picture (under Resources/UI/Hub).
#include <cmath>
#include <fstream>

#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"
#include "app/artgen/SpriteKit.h"

namespace artgen {

// The folder is made before the first sprite goes to `write`. Bare coordinates have y pointing up,
// while points passed through a Flip count rows from the top; half sizes and radii read the same
// either way, so they stay outside it. Later layers of a Picture cover earlier ones, so the order
// of the Add calls matters.
void DrawHubArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "UI" / "Hub";
    std::filesystem::create_directories(dir);

    // The stage's picture before any scene is chosen: a sunny room, wall above a wooden floor.
    {
        // The colours change only over the 128 of height, so four columns carry the whole picture.
        Canvas c(4, 128);
        c.Gradient(Hex(0xFFE9C7), Hex(0xBFE6FF), 0, 128);
        write(dir / "stage_default.png", *c.Texture());
    }
    // The sliding list's panel: a cream rounded board with a pink rim (nine-sliced).
    RimmedBoard(dir / "list_panel.png", write, Hex(0xFF8FB5), Hex(0xFFF7EC));
    // Round button faces in the hub's colours.
    const std::pair<const char*, unsigned> faces[] = {{"btn_pink", 0xFF6FA0},  {"btn_blue", 0x59B7FF},
                                                      {"btn_green", 0x5CCB7A}, {"btn_orange", 0xFFA447},
                                                      {"btn_purple", 0xA77BFF}, {"btn_yellow", 0xFFD23F}};
    for (const auto& [name, rgb] : faces) {
        Canvas c(160, 160);
        Picture p;
        Rgba base = Hex(rgb);
        // The darker disc spans y 0 to 152 and the face above it 12 to 156, so the dark colour
        // shows as a 12 pixel crescent at the bottom and nothing shows at the top. That makes the
        // button look raised.
        p.Add({Circle({80, 76}, 76), Shade(base, 0.72f)});
        p.Add({Circle({80, 84}, 72), base});
        p.Add({Ellipse({80, 128}, 44, 16), Hex(0xFFFFFF, 0.35f)});
        c.Draw(p);
        write(dir / (std::string(name) + ".png"), *c.Texture());
    }
    // A pill button (nine-sliced) for the list's small buttons and the card labels.
    {
        Canvas c(96, 72);
        Picture p;
        // A corner radius equal to the half height, 31, turns the short sides into half circles.
        p.Add({Box({48, 33}, {46, 31}, 31), Hex(0xE0559A)});
        p.Add({Box({48, 38}, {44, 30}, 30), Hex(0xFF7FB4)});
        c.Draw(p);
        write(dir / "pill.png", *c.Texture());
        // The borders must hold the round ends, or stretching would distort them: the outer curve
        // starts at x 2 and ends at 2 + 31 = 33, inside the 36. That leaves 96 - 72 = 24 columns
        // to stretch.
        WriteBorder(dir / "pill.png", 36, 34, 36, 34);
    }
    // The gold counter's capsule and its coin.
    {
        Canvas c(96, 80);
        Picture p;
        p.Add({Box({48, 40}, {46, 38}, 38), Hex(0x7A4A1E, 0.85f)});
        p.Add({Box({48, 42}, {40, 32}, 32), Hex(0x9C6430, 0.9f)});
        c.Draw(p);
        write(dir / "gold_bar.png", *c.Texture());
        WriteBorder(dir / "gold_bar.png", 42, 38, 42, 38);
    }
    Icon(dir / "icon_coin.png", write, [](Flip f) { return Circle(f(56, 56), 44); }, Hex(0xFFC83D));
    {
        Canvas c(112, 112);
        Picture p;
        p.Add({Circle({56, 56}, 50), Hex(0xE09A14)});
        p.Add({Circle({56, 58}, 44), Hex(0xFFD34A)});
        p.Add({Star({56, 58}, 24, 11), Hex(0xFFF2A8)});
        c.Draw(p);
        write(dir / "coin.png", *c.Texture());
    }
    // The list's fold handle, one face per direction, and the stage's bin.
    for (const auto& [name, left] : {std::pair<const char*, bool>{"handle_out", false}, {"handle_in", true}}) {
        Canvas c(96, 170);
        Flip f{170};
        Picture p;
        p.Add({Box({48, 85}, {46, 82}, 40), Hex(0xE0559A)});
        p.Add({Box({48, 88}, {42, 78}, 36), Hex(0xFF7FB4)});
        // The two arrows mirror each other about x = 48: the tip at 30 becomes 66 and the base at
        // 64 becomes 32. `left` puts the tip on the left.
        Sdf arrow = left ? RoundPolygon({f(30, 85), f(64, 60), f(64, 110)}, 5) : RoundPolygon({f(66, 85), f(32, 60), f(32, 110)}, 5);
        p.Add({arrow, Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / (std::string(name) + ".png"), *c.Texture());
    }
    {
        Canvas c(110, 110);
        Flip f{110};
        Picture p;
        p.Add({Circle({55, 55}, 53), Hex(0xFFFFFF, 0.75f)});
        // The bin narrows from 46 pixels at row 40 to 34 at row 88.
        p.Add({Polygon({f(32, 40), f(78, 40), f(72, 88), f(38, 88)}), Hex(0x8FA3B8)});
        p.Add({Box(f(55, 32), {28, 5}, 4), Hex(0x6F8398)});
        p.Add({Box(f(55, 24), {9, 5}, 3), Hex(0x6F8398)});
        p.Add({Union({Box(f(46, 64), {2.5f, 16}, 2), Box(f(55, 64), {2.5f, 16}, 2), Box(f(64, 64), {2.5f, 16}, 2)}), Hex(0xD8E2EC)});
        c.Draw(p);
        write(dir / "trash.png", *c.Texture());
    }
    // Icons.
    Icon(dir / "icon_role.png", write, [](Flip f) {
        // The head ends at row 54 and the shoulders begin at row 62, so a gap of 8 keeps them
        // apart.
        return Union({Circle(f(56, 34), 20), Box(f(56, 84), {30, 22}, 18)});
    });
    Icon(dir / "icon_scene.png", write, [](Flip f) {
        // Taking the inner box from the outer leaves a rim 8 thick. The hills stand on row 80,
        // just inside the opening, which ends at row 84.
        Sdf frame = Subtract(Box(f(56, 56), {44, 36}, 10), Box(f(56, 56), {36, 28}, 6));
        return Union({frame, Polygon({f(26, 80), f(48, 52), f(70, 80)}), Polygon({f(52, 80), f(70, 60), f(88, 80)}),
                      Circle(f(74, 40), 8)});
    });
    Icon(dir / "icon_studio.png", write, [](Flip f) {
        Sdf body = Box(f(56, 62), {42, 30}, 12);
        // The lens hole is cut from the body alone and the small disc joined afterwards, so a
        // see-through ring 7 wide stays between radius 10 and 17.
        return Union({Subtract(body, Circle(f(56, 62), 17)), Circle(f(56, 62), 10), Box(f(42, 28), {14, 8}, 4)});
    });
    Icon(dir / "icon_task.png", write, [](Flip f) {
        Sdf board = Subtract(Box(f(56, 60), {34, 42}, 10), Union({Box(f(60, 46), {18, 4}, 3), Box(f(60, 62), {18, 4}, 3),
                                                                  Box(f(60, 78), {18, 4}, 3)}));
        return Union({board, Box(f(56, 18), {14, 8}, 5)});
    });
    Icon(dir / "icon_capsule.png", write, [](Flip f) {
        // The slit's half width of 44 exceeds the radius of 40, so it cuts the disc right through;
        // the middle knob then bridges the two halves.
        return Union({Subtract(Circle(f(56, 58), 40), Box(f(56, 58), {44, 4}, 0)), Circle(f(56, 58), 9)});
    });
    Icon(dir / "icon_friend.png", write, [](Flip f) { return Heart(f(56, 58), 40); });
    Icon(dir / "icon_set.png", write, [](Flip f) {
        std::vector<Sdf> teeth;
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 3.14159265f / 4;
            // Eight teeth sit 45 degrees apart. Their centres lie 36 from the middle with radius
            // 10, so they reach 46 and stand 12 proud of the disc of 34 that joins them.
            teeth.push_back(Circle(f(56 + 36 * std::cos(a), 56 + 36 * std::sin(a)), 10));
        }
        teeth.push_back(Circle(f(56, 56), 34));
        // The hole comes off last, after the union, because the disc would otherwise fill it
        // again.
        return Subtract(Union(teeth), Circle(f(56, 56), 13));
    });
    Icon(dir / "icon_plus.png", write, [](Flip f) {
        return Union({Box(f(56, 56), {38, 10}, 9), Box(f(56, 56), {10, 38}, 9)});
    });
    Icon(dir / "fold_in.png", write, [](Flip f) { return RoundPolygon({f(34, 56), f(76, 26), f(76, 86)}, 6); });
    Icon(dir / "fold_out.png", write, [](Flip f) { return RoundPolygon({f(80, 56), f(38, 26), f(38, 86)}, 6); });
    Icon(dir / "icon_edit.png", write, [](Flip f) {
        // Turning by -45 degrees leans the upright bar to the right, which brings its lower end to
        // about (32, 77) counted from the top. The triangle there is the tip, so it has to move
        // with the bar.
        return Union({Rotate(Box(f(58, 52), {12, 36}, 5), f(58, 52), -45), Polygon({f(24, 92), f(28, 74), f(40, 86)})});
    });
    Icon(dir / "icon_delete.png", write, [](Flip f) {
        return Union({Rotate(Box(f(56, 56), {10, 40}, 8), f(56, 56), 45), Rotate(Box(f(56, 56), {10, 40}, 8), f(56, 56), -45)});
    });
    Icon(dir / "icon_lock.png", write, [](Flip f) {
        // The ring's centre lies on the body's top edge, row 44, so only its upper half shows as
        // the shackle. The hole is cut before the union and therefore takes nothing from the body.
        return Union({Box(f(56, 70), {32, 26}, 8), Subtract(Circle(f(56, 44), 24), Circle(f(56, 44), 14))});
    });
    // The chosen tab's ring, the card frames, the badges.
    {
        Canvas c(176, 176);
        Picture p;
        p.Add({Subtract(Circle({88, 88}, 86), Circle({88, 88}, 74)), Hex(0xFFF06A)});
        c.Draw(p);
        write(dir / "select_ring.png", *c.Texture());
    }
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Box({48, 46}, {46, 44}, 26), Hex(0xDDDDDD)});
        p.Add({Box({48, 49}, {43, 43}, 24), Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / "card.png", *c.Texture());
        WriteBorder(dir / "card.png", 34, 34, 34, 34);
    }
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Box({48, 48}, {44, 44}, 22), Hex(0xFFE3EE)});
        c.Draw(p);
        write(dir / "card_inner.png", *c.Texture());
        WriteBorder(dir / "card_inner.png", 30, 30, 30, 30);
    }
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Box({48, 48}, {44, 44}, 22), Hex(0xFFE9A8)});
        // The 0 is the index of the layer the hearts are clipped to, here the card's face, so the
        // face must stay the first layer added. The hearts repeat every 24 pixels.
        p.Pattern(0, Tiled(24, Heart({0, 0}, 6)), Hex(0xFFB3CB), 0.8f);
        c.Draw(p);
        write(dir / "card_friend.png", *c.Texture());
        WriteBorder(dir / "card_friend.png", 30, 30, 30, 30);
    }
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Star({48, 48}, 46, 32, 12), Hex(0xFF4D6D)});
        // The smaller star leaves a dark rim, 8 wide at the tips and 6 in the notches.
        p.Add({Star({48, 48}, 38, 26, 12), Hex(0xFF7A8F)});
        c.Draw(p);
        write(dir / "badge_new.png", *c.Texture());
    }
    {
        Canvas c(64, 64);
        Picture p;
        p.Add({Circle({32, 32}, 30), Hex(0xFFFFFF)});
        p.Add({Circle({32, 32}, 25), Hex(0xFF3B4F)});
        c.Draw(p);
        write(dir / "red_point.png", *c.Texture());
    }
    Icon(dir / "done_check.png", write, [](Flip f) {
        // Both strokes share the point (48, 82), so their round ends merge into a smooth bend.
        return Union({Capsule(f(26, 58), f(48, 82), 10), Capsule(f(48, 82), f(88, 34), 10)});
    }, Hex(0x5CCB7A));
    // The lock switch: a box and its tick.
    {
        Canvas c(72, 72);
        Picture p;
        p.Add({Box({36, 36}, {32, 32}, 14), Hex(0xE0559A)});
        // The white field sits 2 higher than the box, which leaves a rim of 8 below, 6 at the
        // sides and 4 above.
        p.Add({Box({36, 38}, {26, 26}, 10), Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / "toggle_box.png", *c.Texture());
    }
    Icon(dir / "toggle_tick.png", write, [](Flip f) {
        return Union({Capsule(f(28, 58), f(48, 78), 9), Capsule(f(48, 78), f(86, 36), 9)});
    }, Hex(0xFF4D8D));
}

}  // namespace artgen
