// The title screen's sprites: the sky it stretches over the screen, the ribbon behind the title, the little
// dress and the tapping hand of the tip.
#include <cmath>

#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"

namespace artgen {

namespace {
// Shapes here are placed in pixel rows from the top, as the layouts were drawn; y flips to the canvas's up.
struct Flip {
    float h;
    Vector2 operator()(float x, float y) const { return {x, h - y}; }
};
}  // namespace

void DrawTitleArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "UI" / "Start";

    // A soft sky from a light lilac top to a warm pink bottom (stretched over the screen).
    {
        Canvas c(2, 64);
        c.Gradient(Hex(0xFFD6E4), Hex(0xCDC4FF));
        write(dir / "sky.png", *c.Texture());
    }
    // The title's ribbon: a rounded band with folded ends.
    {
        Canvas c(720, 220);
        Flip f{220};
        Picture p;
        p.Add({Union({Box(f(70, 150), {70, 45}, 20), Box(f(650, 150), {70, 45}, 20)}), Hex(0xD65C8C)});
        p.Add({Box(f(360, 108), {306, 76}, 64), Hex(0xBE4678)});
        p.Add({Box(f(360, 100), {300, 70}, 60), Hex(0xFF80AA)});
        p.Add({Box(f(360, 64), {270, 18}, 18), Hex(0xFFAAC8)});
        c.Draw(p);
        write(dir / "ribbon.png", *c.Texture());
    }
    // A little dress, pink with a yellow waistband and a white star.
    {
        Canvas c(200, 240);
        Flip f{240};
        Picture p;
        Rgba pink = Hex(0xFF6EA0);
        p.Add({Capsule(f(66, 36), f(78, 92), 8), Hex(0xE65087)});
        p.Add({Capsule(f(134, 36), f(122, 92), 8), Hex(0xE65087)});
        p.Add({Box(f(100, 100), {40, 30}, 12), pink});
        p.Add({Polygon({f(64, 100), f(136, 100), f(152.5f, 225), f(47.5f, 225)}), pink});
        p.Add({Box(f(100, 104), {44, 7}, 7), Hex(0xFFEB78)});
        p.Add({Star(f(100, 160), 18, 8), Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / "dress.png", *c.Texture());
    }
    // The tip: a pointing hand tapping, with two ripple arcs.
    {
        Canvas c(180, 180);
        Flip f{180};
        Picture p;
        auto ripple = [&](float r) { return Subtract(Circle(f(62, 42), r + 4), Circle(f(62, 42), r - 4)); };
        Sdf hand = Union({Capsule(f(62, 48), f(62, 110), 14), Box(f(88, 130), {38, 34}, 18), Circle(f(92, 100), 13),
                          Circle(f(114, 104), 12), Capsule(f(54, 126), f(66, 146), 12)});
        p.Add({ripple(30), Hex(0xFFFFFF, 200 / 255.f)});
        p.Add({ripple(48), Hex(0xFFFFFF, 120 / 255.f)});
        p.Add({Grow(hand, 6), Hex(0xD65C8C)});
        p.Add({hand, Hex(0xFFECDE)});
        c.Draw(p);
        write(dir / "tip_hand.png", *c.Texture());
    }
}

}  // namespace artgen
