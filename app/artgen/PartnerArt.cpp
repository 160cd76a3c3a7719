// The partner screens' sprites (under Resources/UI/Partner): the garden the visitor stands in, the
// speech bubble, the favour hearts, the gift of the level reward, the empty place while the next friend is
// on her way, the clock of the countdown, the close cross and the rays behind an arrival.
#include <cmath>
#include <fstream>

#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"

namespace artgen {

void DrawPartnerArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto dir = generated / "Resources" / "UI" / "Partner";
    std::filesystem::create_directories(dir);

    // The garden: sky with clouds, soft hills, a path of stepping stones, flowers and floating hearts (960 x 540,
    // stretched over the screen).
    {
        Canvas c(960, 540);
        c.Gradient(Hex(0xFFE6F2), Hex(0xBFE6FF), 200, 540);
        Picture p;
        for (auto [x, y, s] : {std::tuple{140.0f, 440.0f, 1.0f}, {430.0f, 480.0f, 0.8f}, {640.0f, 400.0f, 0.7f}}) {
            p.Add({Union({Circle({x, y}, 34 * s), Circle({x + 36 * s, y + 12 * s}, 40 * s), Circle({x + 78 * s, y}, 30 * s),
                          Box({x + 38 * s, y - 14 * s}, {56 * s, 16 * s}, 14 * s)}),
                   Hex(0xFFFFFF, 0.95f)});
        }
        p.Add({Ellipse({200, 120}, 420, 200), Hex(0x9FE3A8)});
        p.Add({Ellipse({780, 110}, 420, 210), Hex(0x8ED89A)});
        p.Add({Box({480, 60}, {480, 70}), Hex(0x7FCF8C)});
        for (int i = 0; i < 5; ++i) p.Add({Ellipse({330.0f + i * 80, 40.0f + (i % 2) * 14}, 34, 14), Hex(0xFFF1DC)});
        const unsigned petals[] = {0xFF8FB1, 0xFFD23F, 0xC3A6F0, 0xFFFFFF, 0xFF9E6B};
        for (int i = 0; i < 18; ++i) {
            float x = 30.0f + float((i * 151) % 900), y = 30.0f + float((i * 67) % 150);
            p.Add({Capsule({x, y - 18}, {x, y}, 2), Hex(0x4FA35B)});
            p.Add({Union({Circle({x - 7, y}, 7), Circle({x + 7, y}, 7), Circle({x, y + 7}, 7), Circle({x, y - 7}, 7)}),
                   Hex(petals[i % 5])});
            p.Add({Circle({x, y}, 4), Hex(0xFFE27A)});
        }
        for (auto [x, y, s] : {std::tuple{80.0f, 300.0f, 22.0f}, {300.0f, 360.0f, 14.0f}, {600.0f, 330.0f, 18.0f},
                               {900.0f, 280.0f, 16.0f}, {720.0f, 500.0f, 12.0f}})
            p.Add({Heart({x, y}, s), Hex(0xFF9EC4, 0.7f)});
        c.Draw(p);
        write(dir / "garden.png", *c.Texture());
    }
    // The speech bubble: a cream cloud with a pink rim and a tail towards the visitor on the left.
    {
        Canvas c(470, 165);
        Picture p;
        Sdf body = Union({Box({245, 88}, {215, 66}, 60), Polygon({{40, 40}, {70, 80}, {96, 52}})});
        p.Add({Grow(body, 6), Hex(0xFF8FB1)});
        p.Add({body, Hex(0xFFFBF4)});
        p.Add({Ellipse({170, 134}, 90, 10), Hex(0xFFFFFF, 0.9f)});
        c.Draw(p);
        write(dir / "bubble.png", *c.Texture());
    }
    // The favour hearts: the big one by the bar and the bar's handle.
    for (auto [name, size] : {std::pair{"heart", 128}, std::pair{"heart_small", 64}}) {
        Canvas c(size, size);
        Picture p;
        float h = float(size);
        p.Add({Heart({h / 2, h / 2 - h * 0.04f}, h * 0.44f), Hex(0xE0407A)});
        p.Add({Heart({h / 2, h / 2}, h * 0.38f), Hex(0xFF6FA0)});
        p.Add({Ellipse({h * 0.36f, h * 0.64f}, h * 0.08f, h * 0.05f), Hex(0xFFFFFF, 0.8f)});
        c.Draw(p);
        write(dir / (std::string(name) + ".png"), *c.Texture());
    }
    // The level reward: a gift box tied with a ribbon.
    {
        Canvas c(160, 160);
        Picture p;
        p.Add({Box({80, 58}, {56, 46}, 10), Hex(0x6FB8F2)});
        p.Add({Box({80, 108}, {64, 14}, 8), Hex(0x8FD3FF)});
        p.Add({Box({80, 76}, {10, 64}), Hex(0xFF6FA8)});
        p.Add({Ellipse({60, 130}, 20, 14), Hex(0xFF6FA8)});
        p.Add({Ellipse({100, 130}, 20, 14), Hex(0xFF6FA8)});
        p.Add({Circle({80, 126}, 9), Hex(0xE0407A)});
        p.Add({Circle({50, 70}, 6), Hex(0xFFFFFF, 0.8f)});
        c.Draw(p);
        write(dir / "gift.png", *c.Texture());
    }
    // The empty place: a soft dotted outline of a friend with a question mark above.
    {
        Canvas c(210, 320);
        Picture p;
        Sdf figure = Union({Circle({105, 230}, 52), Box({105, 100}, {62, 90}, 40)});
        p.Add({figure, Hex(0xFFFFFF, 0.55f), Hex(0xC3A6F0), 6});
        p.Add({Circle({105, 230}, 24), Hex(0xC3A6F0, 0.6f)});
        p.Add({Star({105, 100}, 26, 12), Hex(0xFFE27A)});
        c.Draw(p);
        write(dir / "empty_place.png", *c.Texture());
    }
    // The countdown's alarm clock.
    {
        Canvas c(128, 128);
        Picture p;
        p.Add({Circle({34, 104}, 16), Hex(0xFF9E6B)});
        p.Add({Circle({94, 104}, 16), Hex(0xFF9E6B)});
        p.Add({Circle({64, 60}, 52), Hex(0xFF8F5A)});
        p.Add({Circle({64, 60}, 42), Hex(0xFFFBF4)});
        p.Add({Capsule({64, 60}, {64, 90}, 4), Hex(0x7A4A8C)});
        p.Add({Capsule({64, 60}, {84, 52}, 4), Hex(0x7A4A8C)});
        p.Add({Circle({64, 60}, 6), Hex(0xFF6FA8)});
        c.Draw(p);
        write(dir / "clock.png", *c.Texture());
    }
    // The close button's cross.
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Union({Capsule({24, 24}, {72, 72}, 10), Capsule({24, 72}, {72, 24}, 10)}), Hex(0xFFFFFF)});
        c.Draw(p);
        write(dir / "close_x.png", *c.Texture());
    }
    // Rays of light behind an arriving friend.
    {
        Canvas c(512, 512);
        Picture p;
        for (int i = 0; i < 12; ++i) {
            float a = float(i) * 30.0f * float(M_PI) / 180;
            p.Add({Capsule({256, 256}, {256 + 230 * std::cos(a), 256 + 230 * std::sin(a)}, 6, 26), Hex(0xFFF4B8, 0.55f)});
        }
        p.Add({Circle({256, 256}, 110), Hex(0xFFFFFF, 0.5f)});
        c.Draw(p);
        write(dir / "rays.png", *c.Texture());
    }
}

}  // namespace artgen
