// Photo mode's icons (under Resources/UI/Photo): share, mirror, turn, the frame pattern and the studio's
// slides, white on the round buttons like the hub's icons.
#include <cmath>

#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"

namespace artgen {

namespace {

// Pixel rows from the top, like the hub's icons.
struct Top {
    float h;
    Vector2 operator()(float x, float y) const { return {x, h - y}; }
};

void PhotoIcon(const std::filesystem::path& file, const WritePngFn& write, const std::function<Sdf(Top)>& shape) {
    Canvas c(112, 112);
    Picture p;
    Sdf s = shape(Top{112});
    p.Add({Grow(s, 5), Hex(0x000000, 0.18f)});
    p.Add({s, Hex(0xFFFFFF)});
    c.Draw(p);
    write(file, *c.Texture());
}

// A ring arc from `from` to `to` degrees (anticlockwise, y up) of radius r and thickness t around c.
Sdf Arc(Vector2 c, float r, float t, float from, float to) {
    std::vector<Sdf> dots;
    for (float a = from; a <= to; a += 6) {
        float rad = a * 3.14159265f / 180;
        dots.push_back(Circle({c.x + r * std::cos(rad), c.y + r * std::sin(rad)}, t * 0.5f));
    }
    return Union(dots);
}

}  // namespace

void DrawPhotoArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "UI" / "Photo";
    std::filesystem::create_directories(dir);
    // Share: an arrow rising out of an open tray.
    PhotoIcon(dir / "share.png", write, [](Top f) {
        Sdf tray = Subtract(Box(f(56, 78), {38, 22}, 10), Box(f(56, 68), {28, 22}, 4));
        return Union({tray, Box(f(56, 54), {8, 26}, 5), RoundPolygon({f(56, 14), f(80, 40), f(32, 40)}, 4)});
    });
    // Mirror: two triangles facing each other across a dashed line.
    PhotoIcon(dir / "mirror.png", write, [](Top f) {
        return Union({RoundPolygon({f(48, 28), f(48, 86), f(14, 86)}, 5), RoundPolygon({f(64, 28), f(64, 86), f(98, 86)}, 5),
                      Box(f(56, 22), {3, 8}, 2), Box(f(56, 48), {3, 8}, 2), Box(f(56, 74), {3, 8}, 2), Box(f(56, 98), {3, 6}, 2)});
    });
    // Turn: a round arrow going clockwise.
    PhotoIcon(dir / "rotate.png", write, [](Top f) {
        Vector2 c = f(56, 60);
        return Union({Arc(c, 32, 12, -60, 200), RoundPolygon({f(84, 58), f(104, 80), f(70, 86)}, 3)});
    });
    // The frame pattern: four corners of a picture frame around a small sun.
    PhotoIcon(dir / "frame.png", write, [](Top f) {
        std::vector<Sdf> parts;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                parts.push_back(Box(f(56 + sx * 32, 56 + sy * 40), {12, 5}, 4));
                parts.push_back(Box(f(56 + sx * 39, 56 + sy * 33), {5, 12}, 4));
            }
        parts.push_back(Circle(f(56, 56), 14));
        return Union(parts);
    });
    // The studio: a strip of film with three windows.
    PhotoIcon(dir / "slides.png", write, [](Top f) {
        Sdf strip = Box(f(56, 56), {44, 30}, 8);
        std::vector<Sdf> holes;
        for (int i = 0; i < 3; ++i) holes.push_back(Box(f(28 + 28 * float(i), 56), {10, 14}, 3));
        for (int i = 0; i < 5; ++i) {
            holes.push_back(Box(f(20 + 18 * float(i), 32), {4, 3}, 1));
            holes.push_back(Box(f(20 + 18 * float(i), 80), {4, 3}, 1));
        }
        return Subtract(strip, Union(holes));
    });
}

}  // namespace artgen
