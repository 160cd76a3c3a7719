#include "app/artgen/GuideArt.h"

#include "app/artgen/Canvas.h"

namespace artgen {

namespace {

enum class Mood { Happy, Wave, Point };

const Rgba kBody = Hex(0x7CC8FF), kBodyDark = Hex(0x3E8FD6), kBelly = Hex(0xDDF3FF);
const Rgba kCheek = Hex(0xFF8FB5, 0.85f), kInk = Hex(0x3A2350), kLeaf = Hex(0x6BD47A), kLeafDark = Hex(0x2F9A4A);
const Rgba kFoot = Hex(0xFFB04A), kBoard = Hex(0xFFF8EE), kRim = Hex(0xFF8FB5), kRimDark = Hex(0xE0609A);

// Tolvo, a round sky-blue friend with a sprout on top, standing at (cx, cy) (the middle of the body).
void AddTolvo(Picture& p, Vector2 c, Mood mood) {
    const float r = 118;
    // Arms behind the body for the wave (raised) and the point (towards the board).
    if (mood == Mood::Wave) {
        p.Add({Capsule({c.x - 88, c.y + 30}, {c.x - 138, c.y + 128}, 24, 20), kBody, kBodyDark, 5});
        p.Add({Circle({c.x - 140, c.y + 134}, 26), kBody, kBodyDark, 5});
    }
    // Feet.
    p.Add({Ellipse({c.x - 50, c.y - r + 8}, 44, 24), kFoot, Shade(kFoot, 0.75f), 5});
    p.Add({Ellipse({c.x + 50, c.y - r + 8}, 44, 24), kFoot, Shade(kFoot, 0.75f), 5});
    // Body and belly.
    p.Add({Circle(c, r), kBody, kBodyDark, 7});
    p.Add({Ellipse({c.x, c.y - 38}, 74, 62), kBelly});
    p.Add({Ellipse({c.x - 46, c.y + 70}, 30, 16), Hex(0xFFFFFF, 0.45f)});
    // Sprout.
    p.Add({Capsule({c.x, c.y + r - 6}, {c.x + 4, c.y + r + 36}, 6, 5), kLeafDark});
    p.Add({Rotate(Ellipse({c.x - 30, c.y + r + 44}, 34, 16), {c.x - 30, c.y + r + 44}, 25), kLeaf, kLeafDark, 4});
    p.Add({Rotate(Ellipse({c.x + 36, c.y + r + 48}, 34, 16), {c.x + 36, c.y + r + 48}, -25), kLeaf, kLeafDark, 4});
    // Eyes with a shine, rosy cheeks and a wide smile.
    for (float side : {-1.0f, 1.0f}) {
        Vector2 e{c.x + side * 42, c.y + 28};
        p.Add({Ellipse(e, 26, 32), Hex(0xFFFFFF), kInk, 3});
        p.Add({Ellipse({e.x + side * 3, e.y - 4}, 15, 19), kInk});
        p.Add({Circle({e.x + side * 3 + 6, e.y + 4}, 6), Hex(0xFFFFFF)});
        p.Add({Ellipse({c.x + side * 76, c.y - 8}, 20, 13), kCheek});
    }
    Sdf smile = Subtract(Circle({c.x, c.y - 8}, 34), Circle({c.x, c.y + 6}, 36));
    p.Add({Intersect(smile, Below(c.y - 14)), Hex(0xD9486E)});
    p.Add({Intersect(Circle({c.x, c.y - 34}, 12), Subtract(Circle({c.x, c.y - 8}, 34), Circle({c.x, c.y + 6}, 36))),
           Hex(0xFF9FB8)});
    // Arms in front.
    if (mood == Mood::Point) {
        // Raised beside the board, the finger up: "look here".
        p.Add({Capsule({c.x + 88, c.y + 10}, {c.x + 122, c.y + 112}, 24, 20), kBody, kBodyDark, 5});
        p.Add({Circle({c.x + 124, c.y + 118}, 26), kBody, kBodyDark, 5});
        p.Add({Capsule({c.x + 128, c.y + 130}, {c.x + 136, c.y + 170}, 10, 9), kBody, kBodyDark, 4});
    } else {
        p.Add({Capsule({c.x + 92, c.y - 20}, {c.x + 126, c.y - 70}, 24, 20), kBody, kBodyDark, 5});
    }
    if (mood != Mood::Wave) p.Add({Capsule({c.x - 92, c.y - 20}, {c.x - 126, c.y - 70}, 24, 20), kBody, kBodyDark, 5});
}

// The dialog board (768 x 512): a cream card with a pink rim and a tail towards Tolvo on its left.
void DrawBoard(const std::filesystem::path& file, const WritePngFn& write, Mood mood) {
    Canvas canvas(768, 512);
    Picture p;
    Sdf card = Union({Box({478, 268}, {276, 226}, 70), Polygon({{230, 170}, {214, 120}, {270, 150}})});
    p.Add({Move(card, {0, -8}), Hex(0x8A4FA8, 0.22f)});
    p.Add({card, kBoard, kRim, 12});
    p.Add({Box({478, 268}, {250, 200}, 56), Hex(0xFFFFFF, 0.0f), Hex(0xFFD6E6), 4});
    // Little stars in the board's corners.
    p.Add({Star({700, 450}, 22, 10), Hex(0xFFD23F), Hex(0xE0A000), 3});
    p.Add({Star({666, 86}, 14, 6), Hex(0xFFC1E0), Hex(0xE07AAE), 2});
    p.Add({Circle({734, 396}, 7), Hex(0xA6E3FF)});
    AddTolvo(p, {172, 170}, mood);
    canvas.Draw(p);
    write(file, *canvas.Texture());
}

}  // namespace

void DrawGuideArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "Tolvo UI";
    std::filesystem::create_directories(dir);
    DrawBoard(dir / "guide_tolvo.png", write, Mood::Happy);
    DrawBoard(dir / "guide_tolvo_wave.png", write, Mood::Wave);
    DrawBoard(dir / "guide_tolvo_point.png", write, Mood::Point);
    // The aperture: a golden ring with a soft inner glow; the overlay blinks four of them outwards.
    {
        Canvas c(256, 256);
        Picture p;
        p.Add({Subtract(Circle({128, 128}, 120), Circle({128, 128}, 92)), Hex(0xFFF3B0, 0.35f)});
        p.Add({Subtract(Circle({128, 128}, 112), Circle({128, 128}, 100)), Hex(0xFFE46B), Hex(0xFFB300), 3});
        for (float a : {20.0f, 140.0f, 260.0f})
            p.Add({Rotate(Star({128, 240}, 14, 6), {128, 128}, a), Hex(0xFFFFFF), Hex(0xFFD23F), 2});
        c.Draw(p);
        write(dir / "guide_ring.png", *c.Texture());
    }
    // The pointing finger: a round hand with the index finger up.
    {
        Canvas c(140, 140);
        Picture p;
        const Rgba skin = Hex(0xFFD9C2), line = Hex(0xC98A6A);
        p.Add({Capsule({62, 70}, {62, 124}, 15, 13), skin, line, 4});
        p.Add({Box({72, 46}, {40, 34}, 26), skin, line, 4});
        p.Add({Capsule({104, 60}, {118, 34}, 13, 11), skin, line, 4});
        p.Add({Ellipse({58, 118}, 8, 6), Hex(0xFFFFFF, 0.6f)});
        c.Draw(p);
        write(dir / "guide_finger.png", *c.Texture());
    }
}

}  // namespace artgen
