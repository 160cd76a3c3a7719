// The tutorial windows' sprites (under Resources/UI/Guide, and the dressing demonstration's second role
// picture "Tolvo UI/ui_guide_tips_2"): the gift package, the capsule machine and the partners' heart that
// the reveals fly to their corner buttons, the demonstration's roles, arrows and buttons, and the keypad's
// delete key. Pictures are drawn in pixels, y up from the lower-left corner.
#include <cmath>

#include "app/artgen/Canvas.h"
#include "app/artgen/GuideWindowsArt.h"
#include "app/artgen/SceneArt.h"

namespace artgen {
namespace {

// The canvas starts clear and takes the picture at one unit per pixel without scaling, so w and h
// must suit the coordinates the picture was built with; Canvas::Draw drops whatever falls outside.
void Draw(const std::filesystem::path& file, const WritePngFn& write, int w, int h, const Picture& p) {
    Canvas c(w, h);
    c.Draw(p);
    write(file, *c.Texture());
}

// The discs share one centre and shrink from radius 126 to 38 while their alpha rises from 0.10 to
// 0.45, so the light builds up towards the middle in five steps.
Picture Glow() {
    Picture p;
    for (auto [r, a] : {std::pair{126.0f, 0.10f}, {104.0f, 0.14f}, {82.0f, 0.2f}, {60.0f, 0.3f}, {38.0f, 0.45f}})
        p.Add({Circle({128, 128}, r), Hex(0xFFFFFF, a)});
    // Each bar covers 14 to 130 units above the centre before it is turned about (128, 128);
    // twelve turns of 30 degrees close the circle.
    for (int i = 0; i < 12; ++i)  // soft rays
        p.Add({Rotate(Box({128, 200}, {7, 58}, 7), {128, 128}, float(i) * 30), Hex(0xFFFFFF, 0.16f)});
    return p;
}

// Solid returns the index that ties the dots, ribbon and shine to the box. The ribbon comes after
// the dots so that it covers them, and its half height of 140 exceeds the box's 138 so that it
// reaches both edges.
Picture GiftBox() {
    Picture p;
    int box = p.Solid(Box({180, 150}, {158, 138}, 26), Hex(0xFF8FB1), 6);
    p.Pattern(box, Tiled(58, Circle({0, 0}, 9)), Hex(0xFFFFFF), 0.55f);
    p.Pattern(box, Box({180, 150}, {30, 140}), Hex(0xFFE066));
    p.Pattern(box, Box({140, 230}, {14, 50}, 10), Hex(0xFFFFFF), 0.35f);  // a shine
    return p;
}

// The bow goes in before the lid because its loops reach down to y 76 while the lid's top is at
// 96, so the lid hides their lower ends. The ribbon is centred on x 200, the middle of the 400
// wide picture, as the box's ribbon is in the middle of its own.
Picture GiftLid() {
    Picture p;
    p.Solid(Ellipse({140, 112}, 62, 36), Hex(0xFFE066), 5);  // the bow's loops
    p.Solid(Ellipse({260, 112}, 62, 36), Hex(0xFFE066), 5);
    p.Solid(Circle({200, 104}, 24), Hex(0xFFC93C), 4);
    int lid = p.Solid(Box({200, 52}, {190, 44}, 22), Hex(0xFF6FA0), 6);
    p.Pattern(lid, Box({200, 52}, {32, 46}), Hex(0xFFE066));
    return p;
}

// Built from back to front: the foot, the body with its fittings, then the dome, whose lower edge
// at y 166 lies over the body's top at 230.
Picture CapsuleMachine() {
    Picture p;
    p.Solid(Box({220, 22}, {176, 18}, 9), Hex(0xB58AE8), 4);  // the foot
    int body = p.Solid(Box({220, 130}, {152, 100}, 34), Hex(0xFF6F8F), 6);
    p.Pattern(body, Box({220, 200}, {152, 8}), Hex(0xFFFFFF), 0.35f);
    p.Solid(Circle({150, 112}, 34), Hex(0xFFD23F), 5);  // the knob
    p.Solid(Box({150, 112}, {26, 7}, 4), Hex(0xFFF2A8), 0);
    p.Solid(Box({296, 86}, {46, 36}, 14), Hex(0x7A3B68), 4);  // the chute with a capsule in it
    p.Solid(Circle({296, 80}, 20), Hex(0x8FD3FF), 3);
    p.Solid(Box({296, 158}, {30, 7}, 4), Hex(0x7A3B68), 0);  // the coin slot
    int dome = p.Solid(Circle({220, 300}, 134), Hex(0xDDF4FF, 0.95f), 6);
    const struct { float x, y, r; unsigned c; } balls[] = {{160, 230, 34, 0xFFB3CF}, {226, 218, 32, 0xFFE066}, {290, 236, 34, 0x8FD3FF},
                                                            {190, 290, 33, 0xB9F5A8}, {258, 292, 34, 0xD9B8FF}, {222, 354, 30, 0xFFC08A},
                                                            {150, 340, 26, 0x8FD3FF}, {294, 350, 27, 0xFF9FB8}};
    // Each ball gets its colour and then its white half before the next ball, so a later ball
    // covers both halves of an earlier one where they overlap. Subtracting everything above b.y
    // leaves the lower half.
    for (const auto& b : balls) {
        p.Pattern(dome, Circle({b.x, b.y}, b.r), Hex(b.c));
        p.Pattern(dome, Subtract(Circle({b.x, b.y}, b.r), Above(b.y)), Hex(0xFFFFFF), 0.45f);  // the capsule's white half
    }
    p.Pattern(dome, Ellipse({150, 370}, 34, 20), Hex(0xFFFFFF), 0.7f);  // the glass's glint
    // Added last, this collar spans y 160 to 184 and hides the dome's bottom edge where it meets
    // the body.
    p.Solid(Box({220, 172}, {140, 12}, 6), Hex(0xFF8FB1), 4);
    return p;
}

// Cuts a ring of the given width out of a disc and keeps the part below a quarter radius under the
// centre. c is the ring's centre, so the mouth sits lower: with c.y 196 and r 22 it runs from
// 190.5 down to 174.
Sdf Smile(Vector2 c, float r, float width) {
    return Intersect(Subtract(Circle(c, r), Circle(c, r - width)), Below(c.y - r * 0.25f));
}

Picture Friends() {
    Picture p;
    int heart = p.Solid(Heart({220, 214}, 190), Hex(0xFF7FB4), 7);
    p.Pattern(heart, Ellipse({140, 300}, 40, 24), Hex(0xFFFFFF), 0.45f);
    for (float x : {150.0f, 290.0f}) {  // two friends' faces in the heart
        p.Solid(Circle({x, 200}, 56), Hex(0xFFE0C8), 4);
        p.Add({Circle({x - 20, 208}, 8), Hex(0x5A3A4A)});
        p.Add({Circle({x + 20, 208}, 8), Hex(0x5A3A4A)});
        p.Add({Smile({x, 196}, 22, 6), Hex(0xC2487F)});
        p.Add({Circle({x - 34, 186}, 9), Hex(0xFF9FB8, 0.7f)});
        p.Add({Circle({x + 34, 186}, 9), Hex(0xFF9FB8, 0.7f)});
    }
    // Hair comes after the faces to cover their tops. The cut at y 228 stays clear of the eyes,
    // which end at 216.
    p.Solid(Intersect(Circle({150, 214}, 60), Above(228)), Hex(0xB06A3A), 4);  // hair
    p.Solid(Intersect(Circle({290, 214}, 60), Above(228)), Hex(0xFFC93C), 4);
    for (auto [x, y, r] : {std::tuple{60.0f, 380.0f, 26.0f}, {388.0f, 392.0f, 22.0f}, {400.0f, 90.0f, 18.0f}})
        p.Solid(Star({x, y}, r, r * 0.45f), Hex(0xFFE066), 3);
    return p;
}

// The feature's round button as the hub draws it (face, rim and shine), its icon on it, in one picture so
// that the window can fade it as a whole.
Picture CornerButton(unsigned colour, Sdf icon) {
    Picture p;
    Rgba base = Hex(colour);
    // The darker disc reaches down to y 0 and the face only to 12, while the face's top at 166
    // passes the disc's 162, so the rim shows as a thick lower edge.
    p.Add({Circle({85, 81}, 81), Shade(base, 0.72f)});
    p.Add({Circle({85, 89}, 77), base});
    p.Add({Ellipse({85, 136}, 47, 17), Hex(0xFFFFFF, 0.35f)});
    // The icon grown by 5 units goes underneath first, leaving a faint dark outline round the
    // white one.
    p.Add({Grow(icon, 5), Hex(0x000000, 0.18f)});
    p.Add({icon, Hex(0xFFFFFF)});
    return p;
}

Picture Arrow() {
    Picture p;
    // Symmetric about y 40, half the picture's height of 80, with the tip at the right.
    p.Solid(RoundPolygon({{8, 28}, {58, 28}, {58, 8}, {104, 40}, {58, 72}, {58, 52}, {8, 52}}, 6), Hex(0xFF8FB1), 4);
    return p;
}

// A little girl: `dressed` in a dotted party dress, otherwise in her plain vest and shorts.
Picture Role(bool dressed, bool sparkles) {
    Picture p;
    Rgba skin = Hex(0xFFE0C8);
    // Order makes the overlaps work: back hair, limbs, clothes, head, then fringe and face. Body
    // coordinates do not depend on the flags, so the roles can replace one another without a
    // shift.
    p.Solid(Ellipse({120, 372}, 84, 82), Hex(0x9A5A36), 5);  // the hair behind
    for (float x : {96.0f, 144.0f}) {
        p.Solid(Capsule({x, 150}, {x, 50}, 15, 13), skin, 4);  // legs
        p.Solid(Ellipse({x, 42}, 22, 13), Hex(dressed ? 0xFF6FA0 : 0xB58AE8), 3);  // shoes
    }
    p.Solid(Capsule({72, 260}, {46, 170}, 13, 11), skin, 4);  // arms
    p.Solid(Capsule({168, 260}, {194, 170}, 13, 11), skin, 4);
    if (dressed) {
        // The hem at y 130 lies below the legs' upper ends at 150, so the dress must follow the
        // legs to hide them; the shorts do the same from 144.
        int dress = p.Solid(RoundPolygon({{92, 282}, {148, 282}, {196, 130}, {44, 130}}, 14), Hex(0xFF8FB1), 5);
        p.Pattern(dress, Tiled(34, Circle({0, 0}, 6)), Hex(0xFFFFFF), 0.7f);
        p.Pattern(dress, Box({120, 236}, {40, 8}), Hex(0xFFE066));
    } else {
        p.Solid(Box({120, 240}, {40, 44}, 14), Hex(0xFFFFFF), 5);
        p.Solid(Box({120, 170}, {42, 26}, 10), Hex(0x8FD3FF), 5);
    }
    p.Solid(Circle({120, 366}, 70), skin, 5);  // the head
    // A circle slightly larger than the head, cut at y 394, covers the forehead and leaves the
    // eyes free, as they end at 371.
    p.Add({Intersect(Circle({120, 372}, 74), Above(394)), Hex(0x9A5A36)});  // the fringe
    p.Add({Circle({96, 362}, 9), Hex(0x5A3A4A)});
    p.Add({Circle({144, 362}, 9), Hex(0x5A3A4A)});
    p.Add({Circle({93, 366}, 3), Hex(0xFFFFFF)});
    p.Add({Circle({141, 366}, 3), Hex(0xFFFFFF)});
    p.Add({Smile({120, 346}, 18, 5), Hex(0xC2487F)});
    p.Add({Circle({80, 342}, 10), Hex(0xFF9FB8, 0.6f)});
    p.Add({Circle({160, 342}, 10), Hex(0xFF9FB8, 0.6f)});
    if (dressed) p.Solid(Union({Circle({84, 436}, 18), Circle({106, 440}, 14)}), Hex(0xFF6FA0), 4);  // a bow
    if (sparkles)
        for (auto [x, y, r] : {std::tuple{24.0f, 420.0f, 20.0f}, {214.0f, 300.0f, 16.0f}, {30.0f, 200.0f, 14.0f}})
            p.Solid(Star({x, y}, r, r * 0.4f, 4), Hex(0xFFE066), 3);
    return p;
}

Picture Reset() {
    Picture p;
    p.Solid(Circle({60, 60}, 56), Hex(0x8FD3FF), 5);
    // The triangle cuts from 0 to about 46 degrees out of the ring. It extends to x 100, past the
    // ring's outer edge at 92, so the gap goes right through. The arrowhead below sits at the
    // gap's upper end.
    Sdf ring = Subtract(Subtract(Circle({60, 58}, 32), Circle({60, 58}, 20)), Polygon({{60, 58}, {100, 100}, {100, 58}}));
    p.Add({ring, Hex(0xFFFFFF)});
    p.Add({RoundPolygon({{76, 100}, {104, 78}, {74, 66}}, 3), Hex(0xFFFFFF)});
    return p;
}

Picture SaveButton() {
    Picture p;
    p.Add({Box({110, 100}, {100, 96}, 44), Hex(0x000000, 0.15f)});
    p.Solid(Box({110, 110}, {100, 96}, 44), Hex(0x6CD36B), 7);
    // Both strokes end at (96, 80) with the same radius, so the tick's corner is round and has no
    // notch.
    p.Add({Union({Capsule({62, 116}, {96, 80}, 14), Capsule({96, 80}, {160, 150}, 14)}), Hex(0xFFFFFF)});
    return p;
}

Picture Backspace() {
    Picture p;
    p.Solid(RoundPolygon({{4, 30}, {26, 56}, {76, 56}, {76, 4}, {26, 4}}, 6), Hex(0xFFFFFF), 0);
    // Two equal bars turned 45 degrees either way about their shared centre make the cross.
    Sdf cross = Union({Rotate(Box({48, 30}, {4, 14}, 3), {48, 30}, 45), Rotate(Box({48, 30}, {4, 14}, 3), {48, 30}, -45)});
    p.Add({cross, Hex(0xFF6F8F)});
    return p;
}

}  // namespace

void DrawGuideWindowsArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto ui = generated / "Resources" / "UI" / "Guide";
    Draw(ui / "glow.png", write, 256, 256, Glow());
    Draw(ui / "gift_box.png", write, 360, 330, GiftBox());
    Draw(ui / "gift_lid.png", write, 400, 150, GiftLid());
    Draw(ui / "capsule_machine.png", write, 440, 440, CapsuleMachine());
    Draw(ui / "friends.png", write, 440, 440, Friends());
    // The slot is 84 wide against the disc's 76, so it splits the disc into two halves, and the
    // small circle bridges them in the middle.
    Sdf capsule = Union({Subtract(Circle({85, 88}, 38), Box({85, 88}, {42, 4})), Circle({85, 88}, 9)});
    Draw(ui / "capsule_button.png", write, 170, 170, CornerButton(0xFFD23F, capsule));
    Draw(ui / "friend_button.png", write, 170, 170, CornerButton(0x5CCB7A, Heart({85, 86}, 40)));
    Draw(ui / "arrow.png", write, 110, 80, Arrow());
    Draw(ui / "role_dressed.png", write, 240, 460, Role(true, false));
    Draw(ui / "role_plain.png", write, 240, 460, Role(false, false));
    Draw(generated / "Resources" / "Tolvo UI" / "ui_guide_tips_2.png", write, 240, 460, Role(false, true));
    Draw(ui / "reset.png", write, 120, 120, Reset());
    Draw(ui / "save.png", write, 220, 220, SaveButton());
    Draw(ui / "backspace.png", write, 80, 60, Backspace());
}

}  // namespace artgen
