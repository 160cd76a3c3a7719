// The studio's sprites (Resources "UI/Studio/"): the backdrop with its film strips, the row card and the
// slot's frame (nine-sliced), the title banner, and the row and show buttons' icons.
#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"
#include "app/artgen/SpriteKit.h"

namespace artgen {

void DrawStudioArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "UI" / "Studio";
    std::filesystem::create_directories(dir);

    // The backdrop: a lilac-to-peach sky with soft dots, a film strip along the top and the bottom, and a
    // few stars.
    {
        Canvas c(480, 270);
        c.Gradient(Hex(0xFFE3D1), Hex(0xD9CCFF));
        Picture p;
        p.Add({Intersect(Dots(36, 4), Box({240, 135}, {240, 135})), Hex(0xFFFFFF, 0.35f)});
        for (float y : {14.0f, 256.0f}) {
            p.Add({Box({240, y}, {240, 14}), Hex(0x6B5A8E, 0.85f)});
            for (int i = 0; i < 24; ++i) p.Add({Box({10.0f + 20.0f * float(i), y}, {5, 5}, 2), Hex(0xFFF4E8)});
        }
        const Vector2 stars[] = {{40, 70}, {430, 90}, {120, 210}, {360, 200}, {250, 60}};
        for (const auto& s : stars) p.Add({Star(s, 11, 5), Hex(0xFFFFFF, 0.8f)});
        c.Draw(p);
        write(dir / "bg.png", *c.Texture());
    }
    // The row card: a cream board with a lilac rim.
    RimmedBoard(dir / "card.png", write, Hex(0xA58CFF), Hex(0xFFFBF4));
    // The slot's frame: a film frame with sprocket holes down both sides.
    {
        Canvas c(120, 120);
        Picture p;
        p.Add({Box({60, 60}, {58, 58}, 22), Hex(0x5E4B86)});
        for (int i = 0; i < 4; ++i) {
            float y = 18.0f + 28.0f * float(i);
            p.Add({Box({10, y}, {4, 6}, 2), Hex(0xFFF4E8)});
            p.Add({Box({110, y}, {4, 6}, 2), Hex(0xFFF4E8)});
        }
        p.Add({Box({60, 60}, {42, 48}, 10), Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / "frame.png", *c.Texture());
        WriteBorder(dir / "frame.png", 52, 52, 52, 52);
    }
    // The title banner: a ribbon with folded ends.
    {
        Canvas c(200, 100);
        Flip f{100};
        Picture p;
        p.Add({Polygon({f(0, 30), f(40, 30), f(40, 90), f(0, 90), f(16, 60)}), Hex(0xE0559A)});
        p.Add({Polygon({f(200, 30), f(160, 30), f(160, 90), f(200, 90), f(184, 60)}), Hex(0xE0559A)});
        p.Add({Box(f(100, 50), {76, 38}, 14), Hex(0xFF7FB4)});
        p.Add({Box(f(100, 30), {70, 6}, 3), Hex(0xFFB3D1)});
        c.Draw(p);
        write(dir / "banner.png", *c.Texture());
        WriteBorder(dir / "banner.png", 80, 40, 80, 40);
    }
    Icon(dir / "icon_play.png", write, [](Flip f) { return RoundPolygon({f(36, 24), f(88, 56), f(36, 88)}, 8); });
    Icon(dir / "icon_pause.png", write, [](Flip f) {
        return Union({Box(f(40, 56), {10, 30}, 6), Box(f(72, 56), {10, 30}, 6)});
    });
    Icon(dir / "icon_download.png", write, [](Flip f) {
        Sdf arrow = Union({Box(f(56, 38), {9, 22}, 4), RoundPolygon({f(30, 52), f(82, 52), f(56, 78)}, 4)});
        return Union({arrow, Box(f(56, 92), {34, 6}, 4)});
    });
    Icon(dir / "icon_share.png", write, [](Flip f) {
        return Union({Circle(f(80, 28), 13), Circle(f(32, 56), 13), Circle(f(80, 84), 13), Capsule(f(80, 28), f(32, 56), 5),
                      Capsule(f(32, 56), f(80, 84), 5)});
    });
    Icon(dir / "icon_pencil.png", write, [](Flip f) {
        return Union({Capsule(f(34, 78), f(78, 34), 11), Polygon({f(22, 92), f(26, 74), f(38, 86)})});
    });
    Icon(dir / "icon_close.png", write, [](Flip f) {
        return Union({Capsule(f(32, 32), f(80, 80), 9), Capsule(f(80, 32), f(32, 80), 9)});
    });
    Icon(dir / "icon_film.png", write, [](Flip f) {
        Sdf body = Subtract(Box(f(56, 56), {40, 32}, 8), Box(f(56, 56), {26, 22}, 4));
        return Union({body, RoundPolygon({f(48, 44), f(68, 56), f(48, 68)}, 3)});
    });
}

}  // namespace artgen
