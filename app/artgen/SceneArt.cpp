// The scene catalogue's art: every background (a full 1920 x 1080 picture), decoration, speech bubble and
// word sticker of "Table/deploy_room", each in its own bundle folder "item/<id>", their thumbnails in the
// groups the categories of "Table/roomfilepath" name, the tab icons of "RoomSelectIcon", and the sprites of
// an element's frame (corner buttons, slider) under Resources/UI/Room.
#include "app/artgen/SceneArt.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/artgen/Canvas.h"

namespace fs = std::filesystem;

namespace artgen {

namespace {

// Size in pixels of the canvas each background is drawn on. The recipes place things in these
// units, with y = 0 at the bottom edge.
constexpr int kBgWidth = 1920;
constexpr int kBgHeight = 1080;
constexpr int kThumb = 128;
constexpr float kPi = 3.14159265f;

// Gives the brace lists in the range-for loops below a type; bare number pairs could not be
// deduced there.
Vector2 V(float x, float y) { return {x, y}; }
// The radius is that of the middle of the band: Ring(c, 30, 8) lies between 26 and 34. r must be
// larger than half the width.
Sdf Ring(Vector2 c, float r, float width) { return Subtract(Circle(c, r + width / 2), Circle(c, r - width / 2)); }
// Three puffs on a rounded bar. The bar and the outer puffs all end 0.6 s below the centre, which
// makes the underside flat; the whole is 3 s wide, so s = 90 gives 270.
Sdf Cloud(Vector2 c, float s) {
    return Union({Circle({c.x - s * 0.9f, c.y}, s * 0.6f), Circle({c.x, c.y + s * 0.25f}, s * 0.8f),
                  Circle({c.x + s * 0.9f, c.y}, s * 0.6f), Box({c.x, c.y - s * 0.25f}, {s * 1.3f, s * 0.35f}, s * 0.35f)});
}
// A five-petal flower with a round heart.
void Flower(Picture& p, Vector2 c, float r, Rgba petal, Rgba heart = Hex(0xFFD54A)) {
    std::vector<Sdf> petals;
    for (int i = 0; i < 5; ++i) {
        // The first petal points straight up and the others follow at steps of 72 degrees. Petals
        // reach 1.07 r from the centre, a little beyond the nominal size.
        float a = i * 2 * kPi / 5 + kPi / 2;
        petals.push_back(Circle({c.x + std::cos(a) * r * 0.62f, c.y + std::sin(a) * r * 0.62f}, r * 0.45f));
    }
    p.Solid(Union(petals), petal, 3);
    // Drawn last, since the petals leave a small hole in the middle that the heart has to cover.
    p.Solid(Circle(c, r * 0.36f), heart, 3);
}
// gap is the distance of each eye from the centre, not between the eyes. A gap of 0 puts both on
// the same spot, which gives animals seen from the side a single eye.
void Eyes(Picture& p, Vector2 c, float gap, float r) {
    for (float s : {-1.f, 1.f}) {
        p.Add({Circle({c.x + s * gap, c.y}, r), Hex(0x3A2A3A)});
        p.Add({Circle({c.x + s * gap + r * 0.35f, c.y + r * 0.35f}, r * 0.35f), Hex(0xFFFFFF)});
    }
}
void Cheeks(Picture& p, Vector2 c, float gap, float r) {
    for (float s : {-1.f, 1.f}) p.Add({Ellipse({c.x + s * gap, c.y}, r, r * 0.6f), Hex(0xFF8FB1, 0.7f)});
}
// Cuts the lower arc out of a ring, so c is the centre of the circle and the mouth itself lies
// below it. Smile({0, 228}, 14, 4) keeps what is under y = 225.2.
Sdf Smile(Vector2 c, float r, float width) {
    return Intersect(Ring(c, r, width), Below(c.y - r * 0.2f));
}
// base is the foot of the trunk, and all else scales with s: the trunk reaches 0.9 s and the crown
// 1.75 s, so s = 260 stands 455 high. The crown is added second to hide the top of the trunk.
void Tree(Picture& p, Vector2 base, float s, Rgba leaves = Hex(0x6CCB5F)) {
    p.Solid(Box({base.x, base.y + s * 0.45f}, {s * 0.12f, s * 0.45f}, s * 0.05f), Hex(0xA5714A), 4);
    p.Solid(Union({Circle({base.x, base.y + s * 1.25f}, s * 0.5f), Circle({base.x - s * 0.42f, base.y + s * 0.95f}, s * 0.38f),
                   Circle({base.x + s * 0.42f, base.y + s * 0.95f}, s * 0.38f)}),
            leaves, 5);
    // Three fruits, placed in units of s so that they stay on the crown at any size.
    for (auto d : {V(-0.2f, 1.3f), V(0.25f, 1.05f), V(-0.35f, 0.9f)})
        p.Add({Circle({base.x + d.x * s, base.y + d.y * s}, s * 0.06f), Hex(0xFF6B6B)});
}
void Sparkle(Picture& p, Vector2 c, float r, Rgba col = Hex(0xFFF6A8)) { p.Add({Star(c, r, r * 0.38f, 4), col}); }

// --- Backgrounds (1920 x 1080) -----------------------------------------------------------------------------

using BgRecipe = std::function<void(Canvas&)>;

// half is the half size of the glass; the frame adds 18 on each side. Leave room for that when
// placing a window next to something else.
void Window(Picture& p, Vector2 c, Vector2 half, Rgba sky) {
    p.Solid(Box(c, {half.x + 18, half.y + 18}, 26), Hex(0xFFFFFF), 6);
    int pane = p.Solid(Box(c, half, 14), sky, 4);
    // The cloud is a pattern on the glass layer instead of a layer of its own, so it belongs to
    // the pane. The white bars come afterwards and cross in front of it.
    p.Pattern(pane, Move(Cloud({0, 0}, 34), {c.x - half.x * 0.4f, c.y + half.y * 0.35f}), Hex(0xFFFFFF));
    p.Add({Box(c, {6, half.y}), Hex(0xFFFFFF)});
    p.Add({Box(c, {half.x, 6}), Hex(0xFFFFFF)});
}

// Like the other backgrounds, lays a gradient over the canvas, collects layers from back to front
// in one Picture, and draws them all with the Draw call at the end. Boxes take a centre and half
// sizes, so the wall at y 690 with half height 390 spans 300 to 1080.
void Bedroom(Canvas& c) {
    c.Gradient(Hex(0xFFD9E8), Hex(0xFFC4DC), 300, 1080);
    Picture p;
    int wall = p.Add({Box({960, 690}, {960, 390}), Hex(0xFFD3E4)});
    p.Pattern(wall, Tiled(90, Heart({0, 0}, 16)), Hex(0xFFFFFF), 0.45f);
    int floor = p.Add({Box({960, 150}, {960, 150}), Hex(0xE8B07E)});
    p.Pattern(floor, Stripes(60, 4, 0), Hex(0xC98C5C), 0.6f);
    // The skirting board covers y 296 to 316 and hides the seam at 300 where wall and floor meet.
    p.Add({Box({960, 306}, {960, 10}), Hex(0xFFFFFF)});
    Window(p, {1400, 700}, {230, 190}, Hex(0x9ADCFF));
    // Both curtains come from one outline, mirrored about the window's centre at x = 1400.
    for (float s : {-1.f, 1.f})
        p.Solid(RoundPolygon({{1400 + s * 200, 930}, {1400 + s * 300, 930}, {1400 + s * 330, 470}, {1400 + s * 250, 470}}, 20), Hex(0xB892FF), 5);
    p.Solid(Box({1400, 940}, {360, 14}, 8), Hex(0xFFFFFF), 4);
    // A shelf with a star lamp and books.
    p.Solid(Box({420, 720}, {200, 14}, 6), Hex(0xD69A6A), 4);
    p.Solid(Box({300, 780}, {22, 48}, 6), Hex(0x7FC8F8), 4);
    p.Solid(Box({350, 770}, {20, 38}, 6), Hex(0xFFB347), 4);
    p.Solid(Box({395, 786}, {18, 54}, 6), Hex(0xA0E7A0), 4);
    p.Solid(Star({520, 790}, 60, 28), Hex(0xFFE066), 5);
    // A picture frame with a heart.
    p.Solid(Box({760, 780}, {110, 90}, 14), Hex(0xFFFFFF), 6);
    p.Solid(Box({760, 780}, {86, 66}, 8), Hex(0xFFF3B0), 3);
    p.Solid(Heart({760, 770}, 50), Hex(0xFF6FA5), 4);
    // Rug.
    int rug = p.Solid(Ellipse({960, 130}, 520, 90), Hex(0xA8E6CF), 6);
    p.Pattern(rug, Ring({960, 130}, 60, 10), Hex(0xFFFFFF), 0.5f);
    c.Draw(p);
}

// Layers go from far to near: sun and clouds, two hills, the grass, the fence, then the flowers.
void Garden(Canvas& c) {
    c.Gradient(Hex(0xD8F3FF), Hex(0x7CCBFF));
    Picture p;
    p.Solid(Circle({1650, 900}, 110), Hex(0xFFE066), 0);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays at steps of 30 degrees. They start 135 from the sun's centre, leaving a gap
        // to its edge at 110.
        float a = i * kPi / 6;
        p.Add({Capsule({1650 + std::cos(a) * 135, 900 + std::sin(a) * 135}, {1650 + std::cos(a) * 175, 900 + std::sin(a) * 175}, 10), Hex(0xFFE066)});
    }
    p.Solid(Cloud({380, 880}, 90), Hex(0xFFFFFF), 0);
    p.Solid(Cloud({1080, 950}, 70), Hex(0xFFFFFF), 0);
    p.Solid(Ellipse({400, 200}, 900, 380), Hex(0x9BE08A), 0);
    p.Solid(Ellipse({1600, 180}, 800, 330), Hex(0x86D673), 0);
    int grass = p.Add({Box({960, 160}, {960, 160}), Hex(0x7ACB5E)});
    p.Pattern(grass, Dots(70, 6), Hex(0xB5EE9B), 0.8f);
    // Fence.
    for (int i = 0; i < 20; ++i) p.Solid(RoundPolygon({{float(i * 100 + 20), 260}, {float(i * 100 + 80), 260}, {float(i * 100 + 80), 440}, {float(i * 100 + 50), 480}, {float(i * 100 + 20), 440}}, 6), Hex(0xFFFFFF), 4);
    // The two rails are added after the pickets and so run in front of them.
    p.Solid(Box({960, 400}, {960, 14}, 4), Hex(0xFFFFFF), 4);
    p.Solid(Box({960, 310}, {960, 14}, 4), Hex(0xFFFFFF), 4);
    Rgba petals[] = {Hex(0xFF7EB6), Hex(0xFFB347), Hex(0xB28DFF), Hex(0xFF6B6B)};
    for (int i = 0; i < 14; ++i) {
        // The multiplication and remainder scatter the heights without random numbers, so each run
        // draws the same picture: y is 120, 157, 194 and 151 for the first four flowers.
        float x = 70 + i * 135.f, y = 120 + float((i * 37) % 80);
        p.Add({Capsule({x, y - 90}, {x, y}, 6), Hex(0x4FA64A)});
        Flower(p, {x, y}, 34, petals[i % 4]);
    }
    c.Draw(p);
}

// The sea is a plain band from y 300 to 640, and the sand added after it covers its lower edge
// with an uneven shoreline.
void Beach(Canvas& c) {
    c.Gradient(Hex(0xFFF1D6), Hex(0x8FD8FF));
    Picture p;
    p.Solid(Circle({1500, 860}, 120), Hex(0xFFD166), 0);
    p.Solid(Cloud({400, 900}, 80), Hex(0xFFFFFF), 0);
    int sea = p.Add({Box({960, 470}, {960, 170}), Hex(0x3FB8E8)});
    // Each wave is the upper half of a small ring, repeated every 120 units.
    p.Pattern(sea, Tiled(120, Intersect(Ring({0, 0}, 30, 8), Above(0))), Hex(0xFFFFFF), 0.6f);
    // The outer corners lie 40 beyond the canvas, so their rounding stays out of sight and the
    // sand fills the picture to its edges.
    int sand = p.Add({RoundPolygon({{-40, -40}, {1960, -40}, {1960, 360}, {1200, 330}, {600, 380}, {-40, 320}}, 40), Hex(0xFFE0A3)});
    p.Pattern(sand, Dots(50, 3), Hex(0xE8C27A), 0.8f);
    // Palm tree.
    p.Solid(Capsule({260, 250}, {330, 760}, 30, 20), Hex(0xC68B59), 5);
    // Palm leaves fan out from the top of the trunk. The angles are in degrees and are turned into
    // radians for the sine and cosine.
    for (float a : {20.f, 70.f, 120.f, 160.f, -20.f}) {
        float r = a * kPi / 180;
        p.Solid(Ellipse({330 + std::cos(r) * 140, 770 + std::sin(r) * 70}, 150, 36), Hex(0x5CC971), 5);
    }
    // Umbrella and ball.
    p.Add({Capsule({1500, 150}, {1500, 470}, 8), Hex(0x9C7B5B)});
    // A circle cut at the height of its own centre, y = 440, leaves the dome of the umbrella.
    p.Solid(Intersect(Circle({1500, 440}, 210), Above(440)), Hex(0xFF6F91), 6);
    // The white bands are cut with the same half circle at radius 205 instead of 210, which keeps
    // them off the dome's outline.
    p.Add({Intersect(Intersect(Circle({1500, 440}, 205), Above(440)), Union({Box({1430, 540}, {35, 120}), Box({1570, 540}, {35, 120})})), Hex(0xFFFFFF)});
    p.Solid(Circle({1180, 170}, 70), Hex(0xFFFFFF), 5);
    p.Add({Intersect(Circle({1180, 170}, 66), Box({1180, 170}, {22, 70})), Hex(0x4DA8FF)});
    // Shells and a starfish.
    p.Solid(Star({760, 120}, 60, 26), Hex(0xFF9A76), 5);
    p.Solid(Intersect(Circle({960, 90}, 44), Above(80)), Hex(0xFFC2D1), 4);
    c.Draw(p);
}

// The wall furniture is spaced by hand: the clock's face ends at y 790 and the window frame
// beneath it begins at 728, so moving one means checking the other.
void Classroom(Canvas& c) {
    c.Gradient(Hex(0xFFF4C9), Hex(0xFFE9A8), 280, 1080);
    Picture p;
    int floor = p.Add({Box({960, 140}, {960, 140}), Hex(0xD9A66B)});
    p.Pattern(floor, Stripes(80, 5, 90), Hex(0xB7834C), 0.6f);
    p.Add({Box({960, 288}, {960, 10}), Hex(0xA86F3C)});
    // Blackboard with chalk doodles.
    p.Solid(Box({900, 680}, {480, 250}, 24), Hex(0xB7834C), 8);
    // The board is smaller than the wooden box behind it, and the rest of that box shows as its
    // frame. The doodles are slightly transparent so the green shows through like chalk.
    p.Solid(Box({900, 690}, {440, 210}, 12), Hex(0x2F7D5B), 4);
    p.Add({Star({620, 780}, 50, 22), Hex(0xFFFFFF, 0.85f)});
    p.Add({Ring({1150, 720}, 60, 8), Hex(0xFFFFFF, 0.85f)});
    p.Add({Capsule({700, 600}, {1000, 600}, 5), Hex(0xFFFFFF, 0.85f)});
    p.Add({Capsule({760, 560}, {940, 560}, 5), Hex(0xFFFFFF, 0.85f)});
    p.Add({Heart({880, 760}, 40), Hex(0xFF9EC4, 0.9f)});
    p.Solid(Box({900, 460}, {460, 14}, 6), Hex(0xA86F3C), 4);
    // Clock.
    p.Solid(Circle({1640, 880}, 90), Hex(0xFFFFFF), 8);
    // The long hand points up and the short one to the right: three o'clock.
    p.Add({Capsule({1640, 880}, {1640, 940}, 6), Hex(0x444444)});
    p.Add({Capsule({1640, 880}, {1685, 880}, 6), Hex(0x444444)});
    Window(p, {1640, 560}, {150, 150}, Hex(0x9ADCFF));
    // Alphabet flags.
    Rgba flags[] = {Hex(0xFF6B6B), Hex(0xFFD166), Hex(0x6BCB77), Hex(0x4D96FF), Hex(0xB28DFF)};
    // Nine triangles hanging point down, 100 wide at a spacing of 150. The first runs from x 120
    // to 220 with its tip at (170, 960). The five colours repeat in turn.
    for (int i = 0; i < 9; ++i) p.Solid(Polygon({{float(120 + i * 150), 1040}, {float(220 + i * 150), 1040}, {float(170 + i * 150), 960}}), flags[i % 5], 3);
    c.Draw(p);
}

// The order matters for the light: sparkles first, then the transparent beams over them, then the
// floor and its light pool, and last the curtains, which frame everything.
void Stage(Canvas& c) {
    c.Gradient(Hex(0x3B1E5C), Hex(0x6A3A9C));
    Picture p;
    // A fixed scatter by remainders. For i = 5 the sparkle lands at (785, 825) with radius 26.
    for (int i = 0; i < 14; ++i) Sparkle(p, {float(300 + (i * 97) % 1300), float(520 + (i * 61) % 420)}, 14.f + float(i % 3) * 6);
    // Spotlights.
    p.Add({Polygon({{620, 1080}, {760, 1080}, {1050, 280}, {600, 280}}), Hex(0xFFF6C8, 0.25f)});
    // The beams overlap between x 880 and 1050 at their lower end, and being transparent they look
    // brighter there.
    p.Add({Polygon({{1160, 1080}, {1300, 1080}, {1340, 280}, {880, 280}}), Hex(0xFFF6C8, 0.25f)});
    int floor = p.Add({Box({960, 140}, {960, 150}), Hex(0xC98A52)});
    p.Pattern(floor, Stripes(70, 4, 90), Hex(0xA66E3C), 0.6f);
    p.Solid(Box({960, 290}, {960, 16}, 4), Hex(0xFFD166), 4);
    p.Add({Ellipse({960, 200}, 420, 60), Hex(0xFFF6C8, 0.35f)});
    // Curtains and the valance.
    for (float s : {-1.f, 1.f}) {
        // Mirrored about the middle of the stage. The outer edge lies at 980 from the centre, 20
        // beyond the canvas, so the outline there is not seen. The inner edge moves outwards at y
        // 600, where the curtain is gathered and the golden knot sits.
        int cur = p.Solid(RoundPolygon({{960 + s * 980, 1100}, {960 + s * 620, 1100}, {960 + s * 760, 600}, {960 + s * 700, 280}, {960 + s * 980, 280}}, 30), Hex(0xE63946), 6);
        p.Pattern(cur, Stripes(70, 12, 90), Hex(0xB02A35), 0.5f);
        p.Solid(Circle({960 + s * 720, 560}, 30), Hex(0xFFD166), 4);
    }
    int val = p.Solid(Box({960, 1030}, {980, 70}, 10), Hex(0xE63946), 6);
    p.Pattern(val, Tiled(120, Circle({0, -60}, 50), false), Hex(0xB02A35), 0.6f);
    for (int i = 0; i < 16; ++i) p.Solid(Circle({float(60 + i * 120), 955}, 18), Hex(0xFFD166), 3);
    c.Draw(p);
}

void Park(Canvas& c) {
    c.Gradient(Hex(0xE4F7FF), Hex(0x86CEFA));
    Picture p;
    p.Solid(Cloud({1300, 900}, 90), Hex(0xFFFFFF), 0);
    p.Solid(Cloud({500, 960}, 60), Hex(0xFFFFFF), 0);
    int grass = p.Add({Box({960, 280}, {960, 290}), Hex(0x8ED67A)});
    p.Pattern(grass, Dots(90, 5), Hex(0xC2F0A8), 0.8f);
    // The path narrows from 400 at the bottom to 160 at y 560, which makes it seem to lead into
    // the distance.
    p.Solid(RoundPolygon({{760, -40}, {1160, -40}, {1040, 560}, {880, 560}}, 30), Hex(0xF3D9A4), 4);
    p.Solid(Ellipse({1560, 250}, 260, 90), Hex(0x6FC8F0), 6);
    p.Add({Ellipse({1500, 270}, 80, 20), Hex(0xFFFFFF, 0.6f)});
    Tree(p, {220, 430}, 300);
    Tree(p, {560, 500}, 220, Hex(0x7FD86F));
    Tree(p, {1780, 500}, 240);
    // Bench.
    p.Solid(Box({1300, 470}, {170, 16}, 6), Hex(0xC68B59), 4);
    p.Solid(Box({1300, 420}, {180, 16}, 6), Hex(0xC68B59), 4);
    for (float s : {-1.f, 1.f}) p.Solid(Box({1300 + s * 150, 370}, {12, 55}, 4), Hex(0x7A5C45), 3);
    Flower(p, {700, 120}, 30, Hex(0xFF7EB6));
    Flower(p, {1250, 110}, 30, Hex(0xB28DFF));
    c.Draw(p);
}

// Uses the upper edge of the counter as a base line: the board on it ends at y 548, and the cake
// cover is cut at that same height so that it stands on the counter.
void Cafe(Canvas& c) {
    c.Gradient(Hex(0xD7F5EC), Hex(0xBFEDE0), 260, 1080);
    Picture p;
    int floor = p.Add({Box({960, 130}, {960, 140}), Hex(0xFFFFFF)});
    p.Pattern(floor, Tiled(80, Box({0, 0}, {20, 20}), true), Hex(0xF7A8B8), 0.9f);
    // Awning.
    int awn = p.Solid(RoundPolygon({{-20, 1080}, {1940, 1080}, {1940, 940}, {-20, 940}}, 10), Hex(0xFF8FA3), 5);
    // Stripes 60 wide at a spacing of 120 divide the awning evenly into white and pink.
    p.Pattern(awn, Stripes(120, 60, 90), Hex(0xFFFFFF), 1);
    // Half circles of radius 60, one every 120, form the scalloped edge without gaps. It takes 17
    // because the first and last are centred on the canvas edges, at x 0 and 1920, and show only
    // half.
    for (int i = 0; i < 17; ++i) p.Solid(Intersect(Circle({float(i * 120), 940}, 60), Below(940)), i % 2 ? Hex(0xFFFFFF) : Hex(0xFF8FA3), 4);
    // Counter with cakes.
    p.Solid(Box({1350, 380}, {520, 140}, 20), Hex(0xC98A52), 6);
    p.Solid(Box({1350, 530}, {560, 18}, 8), Hex(0xFFF1E6), 4);
    p.Solid(Intersect(Ellipse({1050, 600}, 120, 90), Above(548)), Hex(0xDFF6FF, 0.8f), 4);
    p.Solid(Box({1050, 585}, {70, 30}, 10), Hex(0xFFB5C8), 4);
    p.Solid(Circle({1050, 630}, 12), Hex(0xFF3B5C), 3);
    // Menu board and lamps.
    p.Solid(Box({420, 640}, {220, 170}, 20), Hex(0x4B3A3A), 8);
    p.Add({Capsule({300, 720}, {540, 720}, 6), Hex(0xFFFFFF, 0.8f)});
    p.Add({Capsule({300, 650}, {500, 650}, 6), Hex(0xFFFFFF, 0.8f)});
    p.Add({Capsule({300, 580}, {520, 580}, 6), Hex(0xFFFFFF, 0.8f)});
    p.Add({Heart({480, 520}, 30), Hex(0xFF8FA3)});
    for (float x : {900.f, 1350.f, 1750.f}) {
        p.Add({Capsule({x, 940}, {x, 820}, 3), Hex(0x555555)});
        p.Solid(Intersect(Circle({x, 780}, 60), Above(770)), Hex(0xFFD166), 4);
        p.Add({Circle({x, 770}, 18), Hex(0xFFF6C8)});
    }
    c.Draw(p);
}

void NightSky(Canvas& c) {
    c.Gradient(Hex(0x4A3C8C), Hex(0x141A4A));
    Picture p;
    // A crescent: the second circle is a little smaller and shifted up and to the right, and what
    // it covers is taken away.
    p.Solid(Subtract(Circle({1500, 820}, 120), Circle({1560, 860}, 110)), Hex(0xFFF3B0), 0);
    for (int i = 0; i < 40; ++i) {
        // Another repeatable scatter: i = 1 gives (183, 489). Every third one is a star, the
        // others are dots of radius 4 or 5. The hills come later and cover what lies behind them.
        float x = float((i * 173) % 1900 + 10), y = float(400 + (i * 89) % 660);
        if (i % 3 == 0) p.Add({Star({x, y}, 16, 7), Hex(0xFFF6A8)});
        else p.Add({Circle({x, y}, 3.f + float(i % 3)), Hex(0xFFFFFF, 0.9f)});
    }
    p.Add({Capsule({300, 900}, {520, 800}, 3), Hex(0xFFFFFF, 0.6f)});
    p.Solid(Ellipse({500, 120}, 900, 300), Hex(0x2E4A7D), 0);
    p.Solid(Ellipse({1500, 90}, 900, 260), Hex(0x27406E), 0);
    // Little houses with lit windows.
    for (int i = 0; i < 4; ++i) {
        float x = 260 + i * 420.f, y = 230 - float(i % 2) * 30;
        Rgba wall = i % 2 ? Hex(0xFFB5C8) : Hex(0xB5D8FF);
        p.Solid(Box({x, y}, {110, 90}, 10), wall, 5);
        // The roof starts 10 below the top of the wall so that no gap shows, and stands out 30 on
        // each side.
        p.Solid(Polygon({{x - 140, y + 80}, {x + 140, y + 80}, {x, y + 200}}), Hex(0x8E6CCF), 5);
        p.Solid(Box({x - 45, y + 10}, {26, 26}, 6), Hex(0xFFE066), 3);
        p.Solid(Box({x + 45, y - 30}, {26, 50}, 6), Hex(0x6B4F8F), 3);
    }
    c.Draw(p);
}

// --- Decorations -------------------------------------------------------------------------------------------

using Recipe = std::function<void(Picture&)>;

// One recipe per decoration, each drawing into an empty Picture around x = 0, mostly upwards from
// y = 0. An item gets the recipe at its position among the decorations of the table, so inserting
// or reordering entries changes the pictures of existing items. New recipes at the end still
// change which one an item gets once the positions wrap round.
const std::vector<Recipe>& Decorations() {
    static const std::vector<Recipe> list = {
        // Furniture.
        [](Picture& p) {  // bed
            p.Solid(Box({0, 120}, {40, 110}, 16), Hex(0xC98A52), 5);
            p.Solid(Box({300, 70}, {26, 60}, 12), Hex(0xC98A52), 5);
            p.Solid(Box({150, 60}, {160, 46}, 16), Hex(0xFFFFFF), 5);
            int quilt = p.Solid(Box({180, 60}, {130, 50}, 18), Hex(0xFF9EC4), 5);
            p.Pattern(quilt, Dots(34, 6), Hex(0xFFFFFF), 0.8f);
            p.Solid(Ellipse({60, 110}, 50, 26), Hex(0xFFFFFF), 4);
            p.Solid(Box({10, 0}, {12, 20}, 4), Hex(0x8A5A36), 3);
            p.Solid(Box({300, 0}, {12, 20}, 4), Hex(0x8A5A36), 3);
        },
        [](Picture& p) {  // sofa
            p.Solid(Box({0, 110}, {170, 70}, 40), Hex(0x7FC8F8), 6);
            p.Solid(Box({0, 40}, {190, 40}, 30), Hex(0x6AB6EA), 6);
            for (float s : {-1.f, 1.f}) p.Solid(Box({s * 190, 70}, {36, 70}, 30), Hex(0x5FA8DD), 6);
            p.Solid(Box({-70, 80}, {70, 26}, 20), Hex(0xA9DEFF), 4);
            p.Solid(Box({70, 80}, {70, 26}, 20), Hex(0xA9DEFF), 4);
            p.Solid(Heart({0, 130}, 34), Hex(0xFF8FB1), 4);
        },
        [](Picture& p) {  // chair
            p.Solid(Box({0, 170}, {70, 80}, 30), Hex(0xFFB347), 6);
            p.Solid(Box({0, 70}, {85, 20}, 10), Hex(0xF29A2E), 5);
            for (float s : {-1.f, 1.f}) p.Solid(Box({s * 65, 10}, {10, 50}, 4), Hex(0xC27A1F), 4);
            p.Add({Star({0, 170}, 30, 13), Hex(0xFFFFFF, 0.8f)});
        },
        [](Picture& p) {  // table with a vase
            p.Solid(Box({0, 100}, {160, 16}, 8), Hex(0xD69A6A), 5);
            for (float s : {-1.f, 1.f}) p.Solid(Box({s * 130, 40}, {12, 60}, 4), Hex(0xB0763F), 4);
            p.Solid(RoundPolygon({{-30, 118}, {30, 118}, {20, 190}, {-20, 190}}, 10), Hex(0x9AD0FF), 4);
            Flower(p, {-20, 220}, 26, Hex(0xFF7EB6));
            Flower(p, {25, 210}, 22, Hex(0xFFD166), Hex(0xFF8C42));
        },
        [](Picture& p) {  // lamp
            p.Solid(Box({0, 10}, {60, 12}, 6), Hex(0x9E7BFF), 4);
            p.Add({Capsule({0, 20}, {0, 200}, 8), Hex(0x8A6AE6)});
            p.Solid(RoundPolygon({{-90, 200}, {90, 200}, {50, 320}, {-50, 320}}, 14), Hex(0xFFE066), 5);
            p.Add({Ellipse({0, 180}, 100, 18), Hex(0xFFF6C8, 0.6f)});
        },
        [](Picture& p) {  // bookshelf
            p.Solid(Box({0, 180}, {120, 180}, 14), Hex(0xC98A52), 6);
            Rgba books[] = {Hex(0xFF6B6B), Hex(0x4D96FF), Hex(0xFFD166), Hex(0x6BCB77), Hex(0xB28DFF)};
            for (int shelf = 0; shelf < 3; ++shelf) {
                float y = 60 + shelf * 115.f;
                // The dark back of one compartment, added before the books so that they stand in
                // front of it.
                p.Solid(Box({0, y + 45}, {100, 48}, 6), Hex(0x8A5A36), 0);
                // Every other book is shorter, and its centre drops by the same 6 as its half
                // height. Both kinds therefore have their lower edge at y + 2 and stand on one
                // line. Adding shelf shifts the pattern from row to row.
                for (int b = 0; b < 5; ++b)
                    p.Solid(Box({-80 + b * 40.f, y + 40 - float((b + shelf) % 2) * 6}, {15, 38.f - float((b + shelf) % 2) * 6}, 4), books[(b + shelf) % 5], 3);
            }
        },
        // Plants.
        [](Picture& p) {  // potted plant
            p.Solid(RoundPolygon({{-70, 110}, {70, 110}, {50, 0}, {-50, 0}}, 12), Hex(0xE07A5F), 5);
            p.Solid(Box({0, 110}, {80, 14}, 8), Hex(0xF2A07B), 4);
            for (float a : {-50.f, -20.f, 10.f, 40.f}) {
                // Angles are measured from upright: each leaf is placed at 90 + a round the pot's
                // rim and turned by a, so its long axis points away from the pot.
                float r = (90 + a) * kPi / 180;
                p.Solid(Rotate(Ellipse({std::cos(r) * 80, 130 + std::sin(r) * 90}, 26, 60), {std::cos(r) * 80, 130 + std::sin(r) * 90}, a), Hex(0x5CC971), 4);
            }
        },
        [](Picture& p) {  // flower pot
            p.Solid(RoundPolygon({{-60, 90}, {60, 90}, {45, 0}, {-45, 0}}, 10), Hex(0x7FC8F8), 5);
            Rgba cols[] = {Hex(0xFF7EB6), Hex(0xFFD166), Hex(0xB28DFF)};
            for (int i = 0; i < 3; ++i) {
                float x = -40 + i * 40.f;
                // The stem ends at the centre of the flower, which is added next and hides the
                // end. The middle flower stands 30 higher than its neighbours.
                p.Add({Capsule({x, 90}, {x, 170.f + float(i % 2) * 30}, 5), Hex(0x4FA64A)});
                Flower(p, {x, 170.f + float(i % 2) * 30}, 28, cols[i]);
            }
        },
        [](Picture& p) { Tree(p, {0, 0}, 260); },
        [](Picture& p) {  // cactus
            p.Solid(RoundPolygon({{-60, 70}, {60, 70}, {45, 0}, {-45, 0}}, 10), Hex(0xF2A07B), 5);
            // Each arm is a sideways piece and an upright piece. Merging them with the trunk gives
            // the plant a single outline.
            p.Solid(Union({Capsule({0, 70}, {0, 250}, 40), Capsule({-70, 150}, {-70, 200}, 22), Capsule({-70, 140}, {-20, 140}, 22),
                           Capsule({70, 170}, {70, 220}, 22), Capsule({70, 160}, {20, 160}, 22)}),
                    Hex(0x6CCB5F), 5);
            Flower(p, {0, 285}, 22, Hex(0xFF7EB6));
            Eyes(p, {0, 180}, 16, 7);
        },
        [](Picture& p) {  // sunflower
            p.Add({Capsule({0, 0}, {0, 200}, 8), Hex(0x4FA64A)});
            p.Solid(Ellipse({30, 90}, 40, 16), Hex(0x5CC971), 3);
            std::vector<Sdf> petals;
            for (int i = 0; i < 12; ++i) {
                float a = i * kPi / 6;
                // The sine and cosine take radians, whereas Rotate takes degrees, hence the
                // conversion. Each petal is turned about its own centre to point outwards, and its
                // inner end at 30 disappears under the disc of radius 42.
                petals.push_back(Rotate(Ellipse({std::cos(a) * 60, 230 + std::sin(a) * 60}, 30, 14), {std::cos(a) * 60, 230 + std::sin(a) * 60}, a * 180 / kPi));
            }
            p.Solid(Union(petals), Hex(0xFFD23F), 4);
            p.Solid(Circle({0, 230}, 42), Hex(0x8A5A36), 4);
            Eyes(p, {0, 238}, 14, 6);
            p.Add({Smile({0, 228}, 14, 4), Hex(0x3A2A3A)});
        },
        [](Picture& p) {  // tulips
            Rgba cols[] = {Hex(0xFF6B6B), Hex(0xFF9EC4), Hex(0xFFD166)};
            for (int i = 0; i < 3; ++i) {
                float x = -60 + i * 60.f, top = 160 + float(i % 2) * 40;
                p.Add({Capsule({x, 0}, {x, top}, 6), Hex(0x4FA64A)});
                // The cup is the lower part of a circle and the jagged rim a polygon on top. The
                // cut lies 4 above the polygon's base, so the two overlap and merge without a
                // slit.
                p.Solid(Union({Intersect(Circle({x, top}, 32), Below(top + 4)), Polygon({{x - 32, top}, {x - 20, top + 44}, {x, top + 16}, {x + 20, top + 44}, {x + 32, top}})}), cols[i], 4);
            }
            p.Solid(Ellipse({-30, 40}, 40, 14), Hex(0x5CC971), 3);
        },
        // Toys.
        [](Picture& p) {  // teddy bear
            Rgba fur = Hex(0xC8935F);
            for (float s : {-1.f, 1.f}) p.Solid(Circle({s * 70, 260}, 34), fur, 5);
            p.Solid(Ellipse({0, 90}, 100, 100), fur, 5);
            p.Solid(Ellipse({0, 90}, 55, 60), Hex(0xF2D2AE), 3);
            p.Solid(Circle({0, 210}, 90), fur, 5);
            p.Solid(Ellipse({0, 185}, 40, 30), Hex(0xF2D2AE), 3);
            p.Add({Ellipse({0, 198}, 12, 9), Hex(0x3A2A3A)});
            Eyes(p, {0, 228}, 34, 9);
            p.Solid(Heart({0, 120}, 32), Hex(0xFF6FA5), 3);
        },
        [](Picture& p) {  // ball
            int b = p.Solid(Circle({0, 100}, 100), Hex(0xFF6B6B), 6);
            // Both bands are longer than the ball is wide and are attached to its layer by index.
            // The blue one comes second and lies over the white where they cross.
            p.Pattern(b, Box({0, 100}, {200, 30}), Hex(0xFFFFFF));
            p.Pattern(b, Box({0, 100}, {30, 200}), Hex(0x4D96FF));
            p.Add({Circle({-40, 150}, 18), Hex(0xFFFFFF, 0.6f)});
        },
        [](Picture& p) {  // kite
            p.Solid(Polygon({{0, 320}, {110, 200}, {0, 60}, {-110, 200}}), Hex(0x4D96FF), 6);
            // Colours two opposite quarters, upper right and lower left. Intersecting the boxes
            // with the kite's own outline keeps the colour inside it, so the corner points here
            // must match those above.
            p.Add({Intersect(Polygon({{0, 320}, {110, 200}, {0, 60}, {-110, 200}}), Union({Box({55, 260}, {55, 60}), Box({-55, 130}, {55, 70})})), Hex(0xFFD166)});
            p.Add({Capsule({0, 60}, {30, -40}, 3), Hex(0x555555)});
            for (int i = 0; i < 3; ++i) p.Solid(Polygon({{10.f + i * 8, -i * 40.f + 20}, {40.f + i * 8, -i * 40.f + 34}, {40.f + i * 8, -i * 40.f + 6}}), Hex(0xFF6B6B), 2);
        },
        [](Picture& p) {  // blocks
            Rgba cols[] = {Hex(0xFF6B6B), Hex(0x6BCB77), Hex(0x4D96FF)};
            // The lower blocks reach up to y 120, and the third, centred at 180 with half size 60,
            // rests exactly on them.
            Vector2 at[] = {{-70, 60}, {70, 60}, {0, 180}};
            for (int i = 0; i < 3; ++i) {
                p.Solid(Box(at[i], {60, 60}, 12), cols[i], 6);
                p.Add({Star(at[i], 30, 13), Hex(0xFFFFFF, 0.85f)});
            }
        },
        [](Picture& p) {  // rubber duck
            p.Solid(Ellipse({0, 70}, 130, 70), Hex(0xFFD23F), 6);
            p.Solid(Circle({-50, 170}, 62), Hex(0xFFD23F), 6);
            p.Solid(Ellipse({-120, 160}, 40, 16), Hex(0xFF8C42), 4);
            Eyes(p, {-50, 185}, 20, 8);
            p.Solid(Ellipse({40, 90}, 50, 26), Hex(0xFFE680), 3);
        },
        [](Picture& p) {  // balloons
            Rgba cols[] = {Hex(0xFF6FA5), Hex(0x7FC8F8), Hex(0xFFD166)};
            Vector2 at[] = {{-60, 250}, {60, 270}, {0, 330}};
            // Strings get a loop of their own before the balloons, so that no string crosses in
            // front of a neighbour. Each ends 60 below the balloon's centre, hidden behind an
            // ellipse 66 high from its middle.
            for (int i = 0; i < 3; ++i) p.Add({Capsule({0, 0}, {at[i].x, at[i].y - 60}, 2.5f), Hex(0x777777)});
            for (int i = 0; i < 3; ++i) {
                p.Solid(Ellipse(at[i], 55, 66), cols[i], 5);
                p.Add({Ellipse({at[i].x - 18, at[i].y + 22}, 12, 18), Hex(0xFFFFFF, 0.6f)});
            }
        },
        // Food.
        [](Picture& p) {  // cake
            p.Solid(Box({0, 60}, {150, 60}, 20), Hex(0xFFE0B5), 6);
            p.Solid(Box({0, 160}, {110, 50}, 18), Hex(0xFFB5C8), 6);
            p.Add({Union({Box({0, 118}, {150, 8}), Circle({-100, 108}, 16), Circle({-30, 104}, 18), Circle({50, 108}, 16), Circle({120, 106}, 14)}), Hex(0xFFFFFF)});
            p.Solid(Circle({0, 228}, 22), Hex(0xFF3B5C), 4);
            for (float x : {-60.f, 60.f}) {
                p.Add({Capsule({x, 210}, {x, 260}, 7), Hex(0x7FC8F8)});
                p.Add({Ellipse({x, 275}, 8, 14), Hex(0xFFB347)});
            }
        },
        [](Picture& p) {  // ice cream
            p.Solid(Polygon({{-60, 150}, {60, 150}, {0, 0}}), Hex(0xF2B46D), 5);
            p.Solid(Circle({0, 180}, 62), Hex(0xFFB5C8), 5);
            p.Solid(Circle({0, 260}, 52), Hex(0xA8E6CF), 5);
            p.Solid(Circle({10, 318}, 16), Hex(0xFF3B5C), 3);
            Eyes(p, {0, 190}, 20, 7);
            p.Add({Smile({0, 178}, 14, 4), Hex(0x3A2A3A)});
        },
        [](Picture& p) {  // donut
            int d = p.Solid(Subtract(Circle({0, 100}, 100), Circle({0, 100}, 34)), Hex(0xE8B07E), 6);
            // The icing is centred 6 higher than the dough, which leaves a broader rim of dough at
            // the bottom.
            p.Pattern(d, Subtract(Circle({0, 106}, 84), Circle({0, 106}, 44)), Hex(0xFF7EB6));
            Rgba sprinkles[] = {Hex(0xFFFFFF), Hex(0xFFD166), Hex(0x4D96FF)};
            for (int i = 0; i < 12; ++i) {
                // A radius of 64 is the middle of the icing, which runs from 44 to 84, so the
                // sprinkles stay clear of both edges.
                float a = i * kPi / 6, r = 64;
                Vector2 c{std::cos(a) * r, 106 + std::sin(a) * r};
                p.Add({Rotate(Capsule({c.x - 8, c.y}, {c.x + 8, c.y}, 3.5f), c, i * 40.f), sprinkles[i % 3]});
            }
        },
        [](Picture& p) {  // apple
            p.Solid(Union({Circle({-40, 100}, 80), Circle({40, 100}, 80)}), Hex(0xFF5A5F), 6);
            p.Add({Capsule({0, 170}, {10, 220}, 7), Hex(0x8A5A36)});
            p.Solid(Rotate(Ellipse({45, 215}, 36, 16), {45, 215}, 20), Hex(0x5CC971), 4);
            p.Add({Ellipse({-60, 130}, 16, 26), Hex(0xFFFFFF, 0.5f)});
        },
        [](Picture& p) {  // strawberry
            int s = p.Solid(RoundPolygon({{-90, 170}, {90, 170}, {0, 0}}, 40), Hex(0xFF4D6D), 6);
            p.Pattern(s, Dots(34, 4), Hex(0xFFE066));
            p.Solid(Star({0, 175}, 60, 26, 5, 36), Hex(0x5CC971), 4);
        },
        [](Picture& p) {  // cupcake
            int cup = p.Solid(RoundPolygon({{-80, 110}, {80, 110}, {60, 0}, {-60, 0}}, 8), Hex(0x7FC8F8), 5);
            p.Pattern(cup, Stripes(26, 8, 90), Hex(0xFFFFFF), 0.6f);
            p.Solid(Union({Circle({-50, 140}, 45), Circle({50, 140}, 45), Circle({0, 180}, 55)}), Hex(0xFFF1E6), 5);
            p.Solid(Circle({0, 245}, 20), Hex(0xFF3B5C), 4);
            Eyes(p, {0, 160}, 22, 7);
            Cheeks(p, {0, 145}, 42, 12);
        },
        // Animals.
        [](Picture& p) {  // cat
            Rgba fur = Hex(0xFFB86B);
            p.Solid(Ellipse({0, 80}, 90, 80), fur, 5);
            p.Solid(Capsule({80, 60}, {140, 170}, 16, 12), fur, 5);
            for (float s : {-1.f, 1.f}) p.Solid(Polygon({{s * 30, 280}, {s * 95, 300}, {s * 85, 220}}), fur, 5);
            p.Solid(Circle({0, 210}, 85), fur, 5);
            Eyes(p, {0, 220}, 32, 10);
            Cheeks(p, {0, 195}, 52, 14);
            p.Add({Heart({0, 200}, 14), Hex(0xFF6FA5)});
            for (float s : {-1.f, 1.f}) p.Add({Capsule({s * 50, 195}, {s * 110, 205}, 2.5f), Hex(0x8A5A36)});
        },
        [](Picture& p) {  // dog
            Rgba fur = Hex(0xF2D2AE);
            p.Solid(Ellipse({0, 80}, 95, 80), fur, 5);
            p.Solid(Circle({0, 210}, 85), fur, 5);
            for (float s : {-1.f, 1.f}) p.Solid(Rotate(Ellipse({s * 85, 215}, 28, 62), {s * 85, 215}, s * 15), Hex(0xA5714A), 5);
            p.Solid(Ellipse({0, 180}, 40, 30), Hex(0xFFFFFF), 3);
            p.Add({Ellipse({0, 195}, 14, 10), Hex(0x3A2A3A)});
            Eyes(p, {0, 232}, 32, 10);
            p.Solid(Capsule({0, 130}, {0, 130}, 8), Hex(0xFF6B6B), 0);
            p.Solid(Box({0, 128}, {60, 10}, 6), Hex(0xFF6B6B), 3);
        },
        [](Picture& p) {  // bunny
            Rgba fur = Hex(0xFFFFFF);
            for (float s : {-1.f, 1.f}) {
                p.Solid(Ellipse({s * 35, 310}, 26, 80), fur, 5);
                p.Add({Ellipse({s * 35, 310}, 12, 56), Hex(0xFFB5C8)});
            }
            p.Solid(Ellipse({0, 80}, 85, 80), fur, 5);
            p.Solid(Circle({0, 200}, 80), fur, 5);
            Eyes(p, {0, 210}, 30, 10);
            Cheeks(p, {0, 186}, 48, 14);
            p.Add({Heart({0, 192}, 12), Hex(0xFF6FA5)});
            p.Solid(Circle({0, 80}, 26), Hex(0xFFE0EC), 3);
        },
        [](Picture& p) {  // bird
            p.Solid(Ellipse({0, 110}, 110, 90), Hex(0x7FC8F8), 6);
            p.Solid(Rotate(Ellipse({-10, 100}, 60, 34), {-10, 100}, -20), Hex(0x5FA8DD), 4);
            p.Solid(Polygon({{100, 130}, {160, 115}, {100, 95}}), Hex(0xFFB347), 4);
            // With a gap of 0 the two eyes coincide, as the bird is shown from the side.
            Eyes(p, {60, 140}, 0, 10);
            p.Solid(Polygon({{-100, 130}, {-170, 170}, {-150, 100}}), Hex(0x5FA8DD), 4);
            for (float x : {-20.f, 20.f}) p.Add({Capsule({x, 25}, {x, -10}, 4), Hex(0xFF8C42)});
        },
        [](Picture& p) {  // fish
            p.Solid(Ellipse({0, 100}, 120, 80), Hex(0xFF8C42), 6);
            p.Solid(Polygon({{100, 100}, {180, 170}, {180, 30}}), Hex(0xFFB347), 5);
            // The 0 is the layer index of the body, so the body has to stay the first shape added.
            // The tail is a separate layer and gets no stripes.
            p.Pattern(0, Stripes(50, 14, 90), Hex(0xFFFFFF), 0.7f);
            Eyes(p, {-60, 120}, 0, 12);
            p.Add({Smile({-80, 90}, 16, 4), Hex(0x3A2A3A)});
            for (int i = 0; i < 3; ++i) p.Solid(Circle({-150.f - i * 10, 180.f + i * 45}, 10.f + i * 4), Hex(0xDFF6FF), 3);
        },
        [](Picture& p) {  // butterfly
            for (float s : {-1.f, 1.f}) {
                p.Solid(Ellipse({s * 80, 190}, 80, 70), Hex(0xB28DFF), 5);
                p.Solid(Ellipse({s * 65, 80}, 60, 50), Hex(0xFF9EC4), 5);
                p.Add({Circle({s * 90, 200}, 24), Hex(0xFFFFFF, 0.7f)});
                p.Add({Capsule({s * 8, 240}, {s * 40, 300}, 3), Hex(0x3A2A3A)});
                p.Add({Circle({s * 40, 300}, 8), Hex(0x3A2A3A)});
            }
            p.Solid(Capsule({0, 40}, {0, 240}, 16), Hex(0x5B4A6B), 3);
        },
    };
    return list;
}

// --- Speech bubbles (white, with room for the typed text in the middle) ------------------------------------

const std::vector<Recipe>& Bubbles() {
    // Chosen by position in the table, as the decorations are. Body and tail of a bubble are
    // merged so that the outline does not cut the tail off.
    static const std::vector<Recipe> list = {
        [](Picture& p) {  // round bubble
            p.Solid(Union({Ellipse({0, 110}, 200, 110), Polygon({{-90, 20}, {-30, 10}, {-130, -60}})}), Hex(0xFFFFFF), 7);
        },
        [](Picture& p) {  // box bubble
            p.Solid(Union({Box({0, 110}, {210, 100}, 40), Polygon({{60, 20}, {130, 20}, {150, -60}})}), Hex(0xFFFFFF), 7);
        },
        [](Picture& p) {  // cloud: a thought
            p.Solid(Union({Cloud({0, 130}, 120), Ellipse({0, 110}, 200, 80)}), Hex(0xFFFFFF), 7);
            p.Solid(Circle({-140, 0}, 22), Hex(0xFFFFFF), 6);
            p.Solid(Circle({-175, -45}, 13), Hex(0xFFFFFF), 5);
        },
        [](Picture& p) {  // heart
            p.Solid(Union({Heart({0, 60}, 270), Polygon({{110, 60}, {160, 80}, {210, -20}})}), Hex(0xFFF0F6), 7);
        },
        [](Picture& p) {  // shout
            std::vector<Vector2> pts;
            // Points alternate between 86 and 100 percent of the radius, which makes 14 spikes.
            // The number of points has to be even, or two equal ones would meet where the outline
            // closes.
            for (int i = 0; i < 28; ++i) {
                float a = i * 2 * kPi / 28, r = i % 2 ? 1.f : 0.86f;
                pts.push_back({std::cos(a) * 230 * r, 110 + std::sin(a) * 130 * r});
            }
            p.Solid(RoundPolygon(pts, 6), Hex(0xFFFBE0), 7);
        },
        [](Picture& p) {  // wide rounded
            p.Solid(Union({Box({0, 100}, {240, 80}, 80), Polygon({{-40, 30}, {30, 30}, {-10, -50}})}), Hex(0xFFFFFF), 7);
            for (float x : {-200.f, 200.f}) p.Add({Star({x, 170}, 22, 9), Hex(0xFFD166)});
        },
    };
    return list;
}

// --- Word stickers: a word in round letters, white with a grey edge so any tint shows with a darker rim ------

// Round stroke letters in a box of 1 x 1.4 units (y up), as capsules between points, and rings for O and C.
Sdf Letter(char c, Vector2 at, float s, float w) {
    // Maps letter units to picture units: with at = (0, 0) and s = 80 the point (0.5, 0.7) becomes
    // (40, 56).
    auto P = [&](float x, float y) { return Vector2{at.x + x * s, at.y + y * s}; };
    // A stroke between two points. w is added on each side, so letters reach w beyond their box,
    // and the spacing in Word has to allow for it.
    auto L = [&](float x0, float y0, float x1, float y1) { return Capsule(P(x0, y0), P(x1, y1), w); };
    switch (c) {
        case 'W': return Union({L(0, 1.4f, 0.22f, 0), L(0.22f, 0, 0.5f, 0.9f), L(0.5f, 0.9f, 0.78f, 0), L(0.78f, 0, 1, 1.4f)});
        case 'O': return Subtract(Ellipse(P(0.5f, 0.7f), 0.5f * s + w, 0.7f * s + w), Ellipse(P(0.5f, 0.7f), 0.5f * s - w, 0.7f * s - w));
        // An O with a wedge removed on the right. The wedge reaches past the box, to 1.3, so that
        // it cuts through the whole thickness of the stroke.
        case 'C': return Subtract(Subtract(Ellipse(P(0.5f, 0.7f), 0.5f * s + w, 0.7f * s + w), Ellipse(P(0.5f, 0.7f), 0.5f * s - w, 0.7f * s - w)),
                                  Polygon({P(0.55f, 0.7f), P(1.3f, 1.3f), P(1.3f, 0.1f)}));
        case '!': return Union({L(0.5f, 1.4f, 0.5f, 0.45f), Circle(P(0.5f, 0), w * 1.1f)});
        case 'H': return Union({L(0, 0, 0, 1.4f), L(1, 0, 1, 1.4f), L(0, 0.7f, 1, 0.7f)});
        case 'I': return L(0.5f, 0, 0.5f, 1.4f);
        case 'Y': return Union({L(0, 1.4f, 0.5f, 0.7f), L(1, 1.4f, 0.5f, 0.7f), L(0.5f, 0.7f, 0.5f, 0)});
        case 'A': return Union({L(0, 0, 0.5f, 1.4f), L(0.5f, 1.4f, 1, 0), L(0.2f, 0.5f, 0.8f, 0.5f)});
        case 'L': return Union({L(0.1f, 1.4f, 0.1f, 0), L(0.1f, 0, 0.9f, 0)});
        case 'V': return Union({L(0, 1.4f, 0.5f, 0), L(0.5f, 0, 1, 1.4f)});
        case 'E': return Union({L(0.1f, 0, 0.1f, 1.4f), L(0.1f, 1.4f, 0.9f, 1.4f), L(0.1f, 0.7f, 0.75f, 0.7f), L(0.1f, 0, 0.9f, 0)});
        case 'K': return Union({L(0.1f, 0, 0.1f, 1.4f), L(0.1f, 0.6f, 0.9f, 1.4f), L(0.35f, 0.85f, 0.9f, 0)});
        // Opens only the upper right of the ring, and the crossbar then closes the lower part.
        case 'G': return Union({Subtract(Subtract(Ellipse(P(0.5f, 0.7f), 0.5f * s + w, 0.7f * s + w), Ellipse(P(0.5f, 0.7f), 0.5f * s - w, 0.7f * s - w)),
                                         Polygon({P(0.55f, 0.75f), P(1.3f, 1.3f), P(1.3f, 0.75f)})),
                                L(0.55f, 0.6f, 1, 0.6f)});
        // The bowl is the right part of a flat ring, cut off at the stem and joined to it by two
        // short strokes. It has the smallest radius of the letters, 0.35 s, and w must stay below
        // that or its opening is lost: here 28 against 17.
        case 'R': return Union({L(0.1f, 0, 0.1f, 1.4f), Intersect(Subtract(Ellipse(P(0.4f, 1.05f), 0.45f * s + w, 0.35f * s + w), Ellipse(P(0.4f, 1.05f), 0.45f * s - w, 0.35f * s - w)), RightOf(at.x + 0.1f * s)),
                                L(0.1f, 1.4f, 0.4f, 1.4f), L(0.1f, 0.7f, 0.4f, 0.7f), L(0.45f, 0.7f, 0.9f, 0)});
        case 'T': return Union({L(0, 1.4f, 1, 1.4f), L(0.5f, 1.4f, 0.5f, 0)});
        // A character with no case of its own becomes a single dot, so a new word may need new
        // letters above.
        default: return Circle(P(0.5f, 0.7f), w);
    }
}

void Word(Picture& p, const std::string& word, bool heart) {
    // A letter is 80 wide and the next one starts 108 further on, leaving 28 for the thickness of
    // the strokes.
    const float s = 80, w = 17, step = 1.35f * s;
    std::vector<Sdf> letters;
    float x = 0;
    for (char c : word) {
        // The two narrow characters advance by 0.6 of a step. For "HI!" the letters begin at 0,
        // 108 and 172.8, and x ends at 237.6.
        float width = c == '!' || c == 'I' ? 0.6f : 1.0f;
        // Narrow letters are drawn in the middle of the full box, so they are moved 16 to the left
        // to sit in their smaller cell.
        letters.push_back(Letter(c, {x - (c == '!' || c == 'I' ? 0.2f * s : 0), 0}, s, w));
        x += step * width;
    }
    Sdf all = Union(letters);
    // A white sticker edge around the letters, then the letters themselves.
    p.Add({Grow(all, 16), Hex(0xFFFFFF), Hex(0xBDBDBD), 5});
    p.Add({all, Hex(0xFFFFFF), Hex(0x8C8C8C), 6});
    // x now marks the end of the word, which puts the heart behind the last letter at any length.
    if (heart) p.Add({Heart({x + 20, 90}, 70), Hex(0xFFFFFF), Hex(0x8C8C8C), 6});
    for (auto at : {V(-30, 150), V(x - 10, -20)}) p.Add({Star(at, 26, 10, 4), Hex(0xFFFFFF), Hex(0x8C8C8C), 4});
}

// The flag adds a heart after the word. With eight entries, the ninth word item of the table shows
// the first word again.
const std::vector<std::pair<std::string, bool>>& Words() {
    static const std::vector<std::pair<std::string, bool>> list = {
        {"WOW!", false}, {"HI!", false}, {"YAY!", false}, {"LOVE", true},
        {"COOL", false}, {"OK!", false}, {"HEY!", false}, {"GREAT", true},
    };
    return list;
}

// --- Element frame sprites (Resources/UI/Room) --------------------------------------------------------------

struct Sprite {
    std::string name;
    Picture picture;
};

// The name of each sprite becomes its file name in DrawSceneArt, so renaming one here renames the
// picture on disk.
std::vector<Sprite> FrameSprites() {
    std::vector<Sprite> out;
    // Shared base of the round buttons: an outlined disc of radius 30 with a lighter one of 24
    // inside. The glyph is called straight away and draws on top, around (0, 0), so it should stay
    // within that inner disc.
    auto button = [&](const std::string& name, Rgba colour, const std::function<void(Picture&)>& glyph) {
        Sprite s{name, {}};
        s.picture.Solid(Circle({0, 0}, 30), colour, 4);
        s.picture.Add({Circle({0, 0}, 24), Shade(colour, 1.25f)});
        glyph(s.picture);
        out.push_back(std::move(s));
    };
    Rgba white = Hex(0xFFFFFF);
    button("btn_delete", Hex(0xFF6B6B), [&](Picture& p) {
        p.Add({Union({Capsule({-10, -10}, {10, 10}, 4), Capsule({-10, 10}, {10, -10}, 4)}), white});
    });
    button("btn_front", Hex(0x4D96FF), [&](Picture& p) {
        // The rear square is half hidden and paler, so the white one reads as lying in front.
        p.Add({Box({-4, -4}, {10, 10}, 3), Hex(0xFFFFFF, 0.6f)});
        p.Add({Box({4, 4}, {10, 10}, 3), white});
    });
    button("btn_flip", Hex(0xB28DFF), [&](Picture& p) {
        p.Add({Union({Polygon({{-2, 12}, {-16, 0}, {-2, -12}}), Polygon({{2, 12}, {16, 0}, {2, -12}})}), white});
    });
    button("btn_scale", Hex(0x6BCB77), [&](Picture& p) {
        p.Add({Union({Capsule({-10, 10}, {10, -10}, 3.5f), Polygon({{-15, 15}, {-15, 2}, {-2, 15}}), Polygon({{15, -15}, {15, -2}, {2, -15}})}), white});
    });
    button("btn_pose", Hex(0xFFB347), [&](Picture& p) { p.Add({Star({0, 0}, 16, 7), white}); });
    Sprite line{"frame_line", {}};
    line.picture.Add({Box({0, 0}, {50, 2}), Hex(0xFF6FA5)});
    out.push_back(std::move(line));
    Sprite knob{"slider_knob", {}};
    knob.picture.Solid(Circle({0, 0}, 20), Hex(0xFFFFFF), 4);
    knob.picture.Add({Ring({0, 0}, 10, 4), Hex(0xFF6FA5)});
    out.push_back(std::move(knob));
    Sprite track{"slider_track", {}};
    // The rounding equals half the height, 9, which turns both ends into half circles.
    track.picture.Solid(Box({0, 0}, {96, 9}, 9), Hex(0xFFE0EC), 3);
    out.push_back(std::move(track));
    return out;
}

// --- Tab icons ("RoomSelectIcon") --------------------------------------------------------------------------

Picture TabIcon(int category) {
    Picture p;
    p.Solid(Circle({0, 0}, 44), Hex(0xFFFFFF), 4);
    switch (category) {
        case 1:  // background: a little landscape
            // Sky and ground are two parts of one circle, divided at y = -6. Its radius of 38
            // leaves a white margin inside the disc of 44.
            p.Add({Intersect(Circle({0, 0}, 38), Above(-6)), Hex(0x9ADCFF)});
            p.Add({Intersect(Circle({0, 0}, 38), Below(-6)), Hex(0x8ED67A)});
            p.Add({Circle({14, 14}, 9), Hex(0xFFD166)});
            break;
        case 2: p.Solid(Star({0, 0}, 30, 14), Hex(0xFFB347), 3); break;
        case 3: p.Solid(Union({Ellipse({0, 4}, 28, 20), Polygon({{-14, -8}, {-4, -10}, {-20, -26}})}), Hex(0x7FC8F8), 3); break;
        default: p.Solid(Heart({0, -2}, 44), Hex(0xFF6FA5), 3); break;
    }
    return p;
}

// --- Driving ------------------------------------------------------------------------------------------------

const Rgba kWordThumbTints[] = {Hex(0xFF6FA5), Hex(0x4D96FF), Hex(0xB28DFF), Hex(0xFF8C42), Hex(0x3CB371)};

// Multiplies the colour into the pixels in place and leaves alpha alone. Components of c have to
// lie between 0 and 1, otherwise a product could exceed a byte.
void Tint(engine::Texture& tex, Rgba c) {
    for (std::size_t i = 0; i + 3 < tex.rgba.size(); i += 4) {
        // Adding 0.5 rounds to the nearest value instead of cutting off. A grey of 140 times a
        // green part of 111/255 is 60.9 and becomes 61, while white becomes 111, so the rim stays
        // darker than the letter.
        tex.rgba[i] = std::uint8_t(tex.rgba[i] * c.r + 0.5f);
        tex.rgba[i + 1] = std::uint8_t(tex.rgba[i + 1] * c.g + 0.5f);
        tex.rgba[i + 2] = std::uint8_t(tex.rgba[i + 2] * c.b + 0.5f);
    }
}

// Reads a table with one JSON object per line and keeps the order of the lines, on which the
// choice of pictures depends. A table that cannot be opened is an error.
std::vector<nlohmann::json> Rows(const fs::path& content, const std::string& table) {
    std::ifstream in(content / "Resources" / "Table" / (table + ".txt"));
    if (!in) throw std::runtime_error("cannot read the table " + table);
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(in, line);) {
        // Parsing without exceptions turns a malformed line into a value that is no object, so
        // blank and broken lines are passed over along with other kinds of JSON.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) rows.push_back(std::move(j));
    }
    return rows;
}

}  // namespace

// Reads both tables first, then draws each item and its thumbnail as a separate job, and finally
// writes the tab icons and frame sprites one after another. Errors are thrown as runtime_error
// with the id of the item or category, and files written up to then remain.
void DrawSceneArt(const fs::path& content, const fs::path& generated, const WritePngFn& write,
                  const ParallelFn& parallel) {
    const fs::path art = generated / "artgen";
    std::map<int, std::string> groupOf;  // category -> its thumbnail group
    std::map<int, std::string> iconOf;   // category -> its tab icon
    for (auto& r : Rows(content, "roomfilepath")) {
        // A missing field falls back to 0 or an empty string here; an empty group or icon name is
        // reported later, when it is needed. If an ID occurs twice, the later row replaces the
        // earlier.
        groupOf[r.value("ID", 0)] = r.value("path", "");
        iconOf[r.value("ID", 0)] = r.value("picName", "");
    }
    struct Job {
        int id, category, index;
    };
    std::vector<Job> jobs;
    // Counts the rows met so far in each category. Categories 2, 1, 2 get the indexes 0, 0, 1.
    std::map<int, int> seen;
    for (auto& r : Rows(content, "deploy_room")) {
        int category = r.value("categoryId", 0);
        // The index is fixed here, in table order, before any job starts. The order in which jobs
        // finish therefore has no influence on which picture an item gets.
        jobs.push_back({r.value("ID", 0), category, seen[category]++});
    }
    // Picked by position like the other lists: the first background row of the table gets Bedroom,
    // and the ninth gets it again.
    static const std::vector<BgRecipe> backgrounds = {Bedroom, Garden, Beach, Classroom, Stage, Park, Cafe, NightSky};
    // The jobs use local variables by reference, so parallel must not return before the last one
    // has ended. write is called from inside the jobs and has to cope with calls at the same time
    // if parallel runs them so.
    parallel(jobs.size(), [&](std::size_t i) {
        const Job& j = jobs[i];
        engine::TexturePtr tex;
        if (j.category == 1) {
            // Backgrounds need a canvas of fixed size, as they fill the whole picture. The other
            // kinds collect shapes in a Picture, and Paint makes the texture from them.
            Canvas c(kBgWidth, kBgHeight);
            backgrounds[std::size_t(j.index) % backgrounds.size()](c);
            tex = c.Texture();
        } else {
            Picture p;
            if (j.category == 2) Decorations()[std::size_t(j.index) % Decorations().size()](p);
            else if (j.category == 3) Bubbles()[std::size_t(j.index) % Bubbles().size()](p);
            else {
                // Reached for any category other than 1, 2 and 3, not only for 4.
                auto& w = Words()[std::size_t(j.index) % Words().size()];
                Word(p, w.first, w.second);
            }
            tex = Paint(p, 1).texture;
        }
        // Stops here with the item's id, before the texture is dereferenced in the write below.
        if (!tex) throw std::runtime_error("scene item " + std::to_string(j.id) + " drew nothing");
        std::string id = std::to_string(j.id);
        write(art / "item" / id / (id + ".png"), *tex);
        // Uses find because operator[] would insert a missing category, changing a map that other
        // jobs may be reading.
        auto group = groupOf.find(j.category);
        if (group == groupOf.end() || group->second.empty())
            throw std::runtime_error("scene item " + id + " has a category without a thumbnail group");
        // Backgrounds are passed 0 as the last value and the other kinds 8. The full picture has
        // already been written, so tinting the thumbnail below leaves the item itself white.
        auto thumb = FitSquare(*tex, kThumb, j.category == 1 ? 0 : 8);
        // A word is white so the player's colour tints it; its catalogue cell shows it in a colour.
        if (j.category == 4) Tint(*thumb, kWordThumbTints[std::size_t(j.index) % std::size(kWordThumbTints)]);
        write(art / "thumb" / group->second / (id + ".png"), *thumb);
    });
    // Draws one icon for each category in "roomfilepath", even if no item uses it.
    for (auto& [category, icon] : iconOf) {
        if (icon.empty()) throw std::runtime_error("scene category " + std::to_string(category) + " has no picName");
        write(art / "thumb" / "RoomSelectIcon" / (icon + ".png"), *Paint(TabIcon(category), 1).texture);
    }
    // These go under Resources/UI/Room of the generated folder directly, not into the artgen
    // folder that takes the items and thumbnails.
    for (auto& s : FrameSprites()) write(generated / "Resources" / "UI" / "Room" / (s.name + ".png"), *Paint(s.picture, 1).texture);
}

}  // namespace artgen
