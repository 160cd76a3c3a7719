// The capsule machine's art: the machine's body, glass dome, cap, handle, arrows and the coloured balls in
// the dome (Resources/UI/Gacha), the rays behind an opening capsule, the badges, and the capsules of the six
// colours, whole and split in two halves (the asset group "CapsuleToyBalls").
#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"
#include "economy/gacha/CapsuleSprites.h"

namespace artgen {

namespace {

// The six capsule colours, in the order of the machine's colour table.
constexpr unsigned kCapsuleColours[6] = {0xFF6FA0, 0x59B7FF, 0xFFD23F, 0x5CCB7A, 0xA77BFF, 0xFFA447};
void WriteBorder(const std::filesystem::path& png, int l, int b, int r, int t) {
    std::filesystem::path json = png;
    json.replace_extension(".sprite.json");
    std::ofstream(json) << "{\"border\": [" << l << ", " << b << ", " << r << ", " << t << "]}";
}

// A capsule ball seen from the side: the coloured half on the left, a milky half on the right, a band
// between them and a shine on top. `part` 0 draws it whole, 1 only the coloured (left) half, 2 only the
// milky (right) half, each half in its own picture with the cut edge at the picture's inner side.
void Capsule(Picture& p, Vector2 c, float r, Rgba colour, int part) {
    Sdf disc = Circle(c, r);
    Sdf leftHalf = Intersect(disc, LeftOf(c.x));
    Sdf rightHalf = Intersect(disc, RightOf(c.x));
    Rgba milk = Mix(Hex(0xFFFFFF), colour, 0.18f);
    if (part != 2) {
        int base = p.Solid(leftHalf, colour, r * 0.06f);
        p.Pattern(base, Ellipse({c.x - r * 0.35f, c.y + r * 0.45f}, r * 0.28f, r * 0.16f), Hex(0xFFFFFF), 0.7f);
        p.Pattern(base, Ellipse({c.x - r * 0.1f, c.y - r * 0.9f}, r * 0.9f, r * 0.3f), Shade(colour, 0.75f), 0.6f);
    }
    if (part != 1) {
        int base = p.Solid(rightHalf, milk, r * 0.06f);
        p.Pattern(base, Ellipse({c.x + r * 0.35f, c.y + r * 0.5f}, r * 0.2f, r * 0.12f), Hex(0xFFFFFF), 0.9f);
        p.Pattern(base, Ellipse({c.x + r * 0.2f, c.y - r * 0.9f}, r * 0.9f, r * 0.3f), Shade(milk, 0.85f), 0.6f);
    }
    // The band where the halves meet, on whichever half is drawn.
    Sdf band = Intersect(disc, Box(c, {r * 0.07f, r}, 0));
    if (part == 1) band = Intersect(band, LeftOf(c.x));
    if (part == 2) band = Intersect(band, RightOf(c.x));
    p.Add({band, Shade(colour, 0.8f)});
}

// Soft rays round a glow: the light behind an opening capsule. Drawn per pixel, so the rays fade smoothly
// along their length and across their width.
engine::TexturePtr Rays(int size, Rgba core, Rgba ray, int rays) {
    auto tex = engine::Texture::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            float r = std::hypot(u, v), a = std::atan2(v, u);
            float beam = std::pow(0.5f + 0.5f * std::cos(a * float(rays)), 8.0f) * std::pow(std::max(0.0f, 1 - r), 1.3f);
            float halo = std::exp(-r * r * 9);
            float alpha = std::clamp(beam * 0.85f + halo, 0.0f, 1.0f);
            Rgba c = Mix(ray, core, std::clamp(halo / std::max(alpha, 1e-4f), 0.0f, 1.0f));
            std::uint8_t* p = tex->pixel(x, y);
            p[0] = std::uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
            p[1] = std::uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
            p[2] = std::uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
            p[3] = std::uint8_t(alpha * 255 + 0.5f);
        }
    return tex;
}

}  // namespace

void DrawGachaArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto ui = generated / "Resources" / "UI" / "Gacha";
    const auto balls = generated / "artgen" / "thumb" / gacha::kCapsuleGroup;
    std::filesystem::create_directories(ui);
    std::filesystem::create_directories(balls);

    // The room behind the machine: a sunny pink-to-mint wall with a checked floor strip.
    {
        Canvas c(256, 256);
        c.Gradient(Hex(0xFFE3F1), Hex(0xC8F1FF), 60, 256);
        c.Gradient(Hex(0xFFC9DE), Hex(0xFFD9E8), 0, 60);
        Picture p;
        for (int i = 0; i < 8; ++i) p.Add({Box({16.0f + i * 32, 30}, {12, 12}, 3), Hex(0xFFFFFF), {}, 0, -1, 0.45f});
        for (auto [x, y, r] : {std::tuple{40.f, 200.f, 10.f}, {120.f, 230.f, 7.f}, {200.f, 180.f, 12.f}, {90.f, 130.f, 6.f},
                               {230.f, 110.f, 8.f}, {20.f, 95.f, 5.f}})
            p.Add({Star({x, y}, r, r * 0.45f), Hex(0xFFFFFF), {}, 0, -1, 0.8f});
        c.Draw(p);
        write(ui / "bg.png", *c.Texture());
    }
    // The machine's body: a candy-pink cabinet with a gold trim, a coin slot on the right, the chute's
    // opening at the bottom and hearts on the front.
    {
        Canvas c(560, 360);
        Picture p;
        p.Add({Box({280, 176}, {276, 172}, 60), Hex(0xC2487F)});
        int body = p.Add({Box({280, 182}, {266, 164}, 54), Hex(0xFF7FB0)});
        p.Pattern(body, Box({280, 330}, {266, 24}, 0), Hex(0xFFFFFF), 0.28f);
        p.Pattern(body, Dots(44, 6), Hex(0xFFFFFF), 0.18f);
        p.Add({Box({280, 340}, {250, 10}, 5), Hex(0xFFD23F)});
        // The chute: a dark rounded door with a gold frame.
        p.Add({Box({280, 70}, {92, 58}, 30), Hex(0xE0A21A)});
        p.Add({Box({280, 70}, {80, 48}, 24), Hex(0x7A2E58)});
        p.Add({Box({280, 88}, {70, 20}, 10), Hex(0x9C3F72)});
        // The coin slot on a gold plate.
        p.Add({Box({455, 230}, {48, 64}, 20), Hex(0xE0A21A)});
        p.Add({Box({455, 230}, {40, 56}, 16), Hex(0xFFE27A)});
        p.Add({Box({455, 236}, {8, 30}, 6), Hex(0x7A2E58)});
        for (auto [x, y, s] : {std::tuple{100.f, 300.f, 22.f}, {460.f, 110.f, 18.f}, {96.f, 90.f, 16.f}})
            p.Add({Heart({x, y}, s), Hex(0xFFFFFF), {}, 0, -1, 0.85f});
        c.Draw(p);
        write(ui / "machine_body.png", *c.Texture());
    }
    // The glass dome: a pale globe with a rim; the shine goes on top of the balls as its own sprite.
    {
        Canvas c(520, 520);
        Picture p;
        p.Add({Circle({260, 260}, 256), Hex(0xFFFFFF), {}, 0, -1, 0.9f});
        p.Add({Circle({260, 260}, 244), Hex(0xDFF6FF), {}, 0, -1, 0.85f});
        p.Add({Circle({260, 250}, 230), Hex(0xC4ECFF), {}, 0, -1, 0.5f});
        c.Draw(p);
        write(ui / "dome.png", *c.Texture());
    }
    {
        Canvas c(520, 520);
        Picture p;
        p.Add({Subtract(Circle({260, 260}, 232), Circle({290, 230}, 226)), Hex(0xFFFFFF), {}, 0, -1, 0.75f});
        p.Add({Ellipse({170, 390}, 46, 22), Hex(0xFFFFFF), {}, 0, -1, 0.85f});
        p.Add({Circle({130, 340}, 12), Hex(0xFFFFFF), {}, 0, -1, 0.85f});
        p.Add({Subtract(Circle({260, 260}, 256), Circle({260, 260}, 244)), Hex(0xFFFFFF), {}, 0, -1, 0.9f});
        c.Draw(p);
        write(ui / "dome_shine.png", *c.Texture());
    }
    // The dome's cap and the collar under it: gold with a red knob.
    {
        Canvas c(300, 110);
        Picture p;
        p.Solid(Ellipse({150, 82}, 26, 24), Hex(0xFF5C7A), 4);
        p.Solid(Box({150, 40}, {140, 34}, 30), Hex(0xFFC93C), 5);
        p.Add({Box({150, 56}, {120, 8}, 4), Hex(0xFFFFFF), {}, 0, -1, 0.5f});
        c.Draw(p);
        write(ui / "cap.png", *c.Texture());
    }
    {
        Canvas c(600, 70);
        Picture p;
        p.Solid(Box({300, 35}, {292, 28}, 26), Hex(0xFFC93C), 5);
        p.Add({Box({300, 44}, {270, 6}, 3), Hex(0xFFFFFF), {}, 0, -1, 0.5f});
        c.Draw(p);
        write(ui / "collar.png", *c.Texture());
    }
    // The handle: a big round knob with a bar across it, easy to spot and to "turn".
    {
        Canvas c(180, 180);
        Picture p;
        p.Add({Circle({90, 86}, 86), Hex(0xE0A21A)});
        p.Add({Circle({90, 92}, 80), Hex(0xFFD23F)});
        p.Add({Circle({90, 92}, 62), Hex(0xFFE27A)});
        p.Solid(Box({90, 92}, {64, 17}, 16), Hex(0xFF6FA0), 4);
        p.Solid(Circle({90, 92}, 20), Hex(0xFFFFFF), 4);
        p.Add({Ellipse({62, 142}, 24, 10), Hex(0xFFFFFF), {}, 0, -1, 0.55f});
        c.Draw(p);
        write(ui / "handle.png", *c.Texture());
    }
    // A fat chevron for the blinking arrows that point at the handle.
    {
        Canvas c(64, 64);
        Picture p;
        p.Solid(RoundPolygon({{14, 8}, {54, 32}, {14, 56}, {24, 32}}, 5), Hex(0xFFFFFF), 3);
        c.Draw(p);
        write(ui / "arrow.png", *c.Texture());
    }
    // Balls in the dome, one sprite per capsule colour.
    for (int i = 0; i < 6; ++i) {
        Canvas c(96, 96);
        Picture p;
        Capsule(p, {48, 48}, 44, Hex(kCapsuleColours[i]), 0);
        c.Draw(p);
        write(ui / ("ball" + std::to_string(i) + ".png"), *c.Texture());
    }
    // The capsules that fall out and burst: whole, and the two halves (each its own picture).
    for (int i = 0; i < 6; ++i) {
        Rgba colour = Hex(kCapsuleColours[i]);
        {
            Canvas c(128, 128);
            Picture p;
            Capsule(p, {64, 64}, 60, colour, 0);
            c.Draw(p);
            write(balls / (std::string(gacha::kCapsules[i].chute) + ".png"), *c.Texture());
        }
        {
            // The coloured half, flat edge on its right: it opens towards the left of the screen.
            Canvas c(192, 380);
            Picture p;
            Capsule(p, {190, 190}, 186, colour, 1);
            c.Draw(p);
            write(balls / (std::string(gacha::kCapsules[i].right) + ".png"), *c.Texture());
        }
        {
            Canvas c(192, 380);
            Picture p;
            Capsule(p, {2, 190}, 186, colour, 2);
            c.Draw(p);
            write(balls / (std::string(gacha::kCapsules[i].left) + ".png"), *c.Texture());
        }
    }
    // The light behind an opening capsule, and the pink-and-violet one of a rare prize.
    write(ui / "light.png", *Rays(512, Hex(0xFFF8D8), Hex(0xFFD94A), 14));
    write(ui / "light_rate.png", *Rays(512, Hex(0xFFEEFA), Hex(0xD98BFF), 18));
    // Badges: a rainbow drop (comes in colours) and a crown (rare).
    {
        Canvas c(64, 64);
        Picture p;
        p.Add({Circle({32, 32}, 30), Hex(0xFFFFFF)});
        const unsigned dots[4] = {0xFF6FA0, 0x59B7FF, 0xFFD23F, 0x5CCB7A};
        for (int i = 0; i < 4; ++i) {
            float a = float(i) * float(M_PI) / 2 + float(M_PI) / 4;
            p.Add({Circle({32 + std::cos(a) * 12, 32 + std::sin(a) * 12}, 9), Hex(dots[i])});
        }
        c.Draw(p);
        write(ui / "badge_color.png", *c.Texture());
    }
    {
        Canvas c(64, 64);
        Picture p;
        p.Add({Circle({32, 32}, 30), Hex(0xA77BFF)});
        p.Solid(RoundPolygon({{14, 20}, {50, 20}, {54, 44}, {42, 32}, {32, 48}, {22, 32}, {10, 44}}, 2), Hex(0xFFD23F), 2);
        c.Draw(p);
        write(ui / "badge_rare.png", *c.Texture());
    }
    // The prize tile: a rounded white card with a pink rim (nine-sliced), and its selection frame.
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Box({48, 47}, {46, 45}, 24), Hex(0xFFB3CF)});
        p.Add({Box({48, 49}, {41, 41}, 20), Hex(0xFFFFFF)});
        c.Draw(p);
        write(ui / "tile.png", *c.Texture());
        WriteBorder(ui / "tile.png", 32, 32, 32, 32);
    }
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Subtract(Box({48, 48}, {46, 46}, 26), Box({48, 48}, {38, 38}, 20)), Hex(0xFFD23F)});
        c.Draw(p);
        write(ui / "tile_select.png", *c.Texture());
        WriteBorder(ui / "tile_select.png", 34, 34, 34, 34);
    }
}

}  // namespace artgen
