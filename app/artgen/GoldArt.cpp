// The gold windows' and the sign-in calendar's art: coins and a pile of them, the video button's icon, the
// milestone bar's gift, the calendar's day cells (the plain cell, the big end cell), the stamp of a signed
// day, the glow behind today's cell, the little video badge, and the capsule halves and lights of the
// stand-alone capsule window.
#include "app/artgen/GoldArt.h"

#include <cmath>
#include <fstream>
#include <string>

#include "app/artgen/Canvas.h"

namespace artgen {

namespace {

void WriteBorder(const std::filesystem::path& png, int l, int b, int r, int t) {
    std::filesystem::path json = png;
    json.replace_extension(".sprite.json");
    std::ofstream(json) << "{\"border\": [" << l << ", " << b << ", " << r << ", " << t << "]}";
}

// One coin of radius r at c, face on: a darker rim, the gold face, a stamped star and a shine.
void AddCoin(Picture& p, Vector2 c, float r) {
    p.Add({Circle(c, r), Hex(0xD98A0E)});
    p.Add({Circle({c.x, c.y + r * 0.05f}, r * 0.86f), Hex(0xFFC531)});
    p.Add({Circle({c.x, c.y + r * 0.05f}, r * 0.7f), Hex(0xFFD75A)});
    p.Add({Star({c.x, c.y + r * 0.05f}, r * 0.46f, r * 0.21f), Hex(0xFFF0A6)});
    p.Add({Ellipse({c.x - r * 0.38f, c.y + r * 0.42f}, r * 0.2f, r * 0.11f), Hex(0xFFFFFF, 0.8f)});
}

// A coin seen from the side, lying in a stack: an ellipse with its edge below.
void AddFlatCoin(Picture& p, Vector2 c, float rx) {
    float ry = rx * 0.42f;
    p.Add({Ellipse({c.x, c.y - ry * 0.45f}, rx, ry), Hex(0xC97A08)});
    p.Add({Box({c.x, c.y - ry * 0.22f}, {rx, ry * 0.25f}), Hex(0xC97A08)});
    p.Add({Ellipse(c, rx, ry), Hex(0xFFC531)});
    p.Add({Ellipse(c, rx * 0.72f, ry * 0.68f), Hex(0xFFDA66)});
}

void Sparkle(Picture& p, Vector2 c, float s, Rgba colour = Hex(0xFFFFFF)) {
    p.Add({Star(c, s, s * 0.22f, 4), colour});
}

// A soft round glow, bright in the middle, fading to nothing at the edge, with `rays` soft rays.
engine::TexturePtr Glow(int size, Rgba core, Rgba ray, int rays) {
    auto tex = engine::Texture::Create(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size * 2 - 1, v = (y + 0.5f) / size * 2 - 1;
            float r = std::hypot(u, v);
            float ang = std::atan2(v, u);
            float rayMask = rays ? std::pow(0.5f + 0.5f * std::cos(ang * rays), 5.0f) * std::max(0.0f, 1 - r) : 0;
            float halo = std::exp(-r * r * 6) * std::max(0.0f, 1 - r * r);
            float a = std::min(1.0f, halo + rayMask * 0.7f);
            float t = halo / std::max(a, 1e-4f);
            std::uint8_t* px = tex->pixel(x, y);
            px[0] = std::uint8_t(255 * (core.r * t + ray.r * (1 - t)));
            px[1] = std::uint8_t(255 * (core.g * t + ray.g * (1 - t)));
            px[2] = std::uint8_t(255 * (core.b * t + ray.b * (1 - t)));
            px[3] = std::uint8_t(255 * std::clamp(a, 0.0f, 1.0f));
        }
    return tex;
}

}  // namespace

void DrawGoldArt(const std::filesystem::path& generated, const WritePngFn& write) {
    const auto icon = generated / "artgen" / "thumb" / "Icon";
    const auto ui = generated / "Resources" / "UI" / "Gold";
    for (const auto& d : {icon, ui}) std::filesystem::create_directories(d);

    // "GoldIcon": one coin, the calendar's gold days.
    {
        Canvas c(92, 92);
        Picture p;
        AddCoin(p, {46, 46}, 42);
        c.Draw(p);
        write(icon / "GoldIcon.png", *c.Texture());
    }
    // "Gold3": a heap of coins with a standing coin in front, every gold reward.
    {
        Canvas c(240, 200);
        Picture p;
        p.Add({Ellipse({120, 34}, 104, 26), Hex(0xB86A00, 0.35f)});
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 4 - row; ++i) AddFlatCoin(p, {48.f + i * 48 + row * 24, 44.f + row * 26}, 30);
        AddCoin(p, {86, 96}, 48);
        AddCoin(p, {158, 112}, 44);
        Sparkle(p, {40, 150}, 18);
        Sparkle(p, {206, 170}, 14, Hex(0xFFF6C8));
        Sparkle(p, {210, 70}, 10);
        c.Draw(p);
        write(icon / "Gold3.png", *c.Texture());
        write(ui / "pile.png", *c.Texture());  // the gold window's own picture of the same heap
    }
    // "gold1": a little stack of coins, the free daily gold.
    {
        Canvas c(180, 180);
        Picture p;
        p.Add({Ellipse({90, 26}, 70, 16), Hex(0xB86A00, 0.3f)});
        for (int i = 0; i < 5; ++i) AddFlatCoin(p, {70, 36.f + i * 16}, 46);
        AddCoin(p, {122, 74}, 40);
        Sparkle(p, {40, 140}, 16);
        Sparkle(p, {150, 150}, 12, Hex(0xFFF6C8));
        c.Draw(p);
        write(icon / "gold1.png", *c.Texture());
    }

    // The video button's icon: a white play triangle on a round pink face.
    {
        Canvas c(100, 100);
        Picture p;
        p.Add({Circle({50, 50}, 46), Hex(0xFFFFFF)});
        p.Add({Circle({50, 50}, 39), Hex(0xFF5F9E)});
        p.Add({RoundPolygon({{40, 30}, {40, 70}, {72, 50}}, 4), Hex(0xFFFFFF)});
        c.Draw(p);
        write(ui / "play.png", *c.Texture());
    }
    // The milestone's gift on the bar.
    {
        Canvas c(96, 96);
        Picture p;
        p.Add({Box({48, 36}, {32, 26}, 6), Hex(0x8FD3FF), Hex(0x3E87C2), 4});
        p.Add({Box({48, 66}, {38, 9}, 5), Hex(0xB8E4FF), Hex(0x3E87C2), 4});
        p.Add({Box({48, 44}, {7, 34}), Hex(0xFF6FA8)});
        p.Add({Ellipse({34, 82}, 14, 9), Hex(0xFF6FA8), Hex(0xC2487F), 3});
        p.Add({Ellipse({62, 82}, 14, 9), Hex(0xFF6FA8), Hex(0xC2487F), 3});
        p.Add({Circle({48, 78}, 7), Hex(0xFF8FBE)});
        c.Draw(p);
        write(ui / "gift.png", *c.Texture());
    }
    // A calendar day: a cream card with a soft pink rim and a ribbon band for the day's label (sliced).
    {
        Canvas c(120, 140);
        Picture p;
        p.Add({Box({60, 68}, {58, 66}, 26), Hex(0xFFB8D2)});
        p.Add({Box({60, 70}, {52, 60}, 22), Hex(0xFFFBF2)});
        c.Draw(p);
        write(ui / "cell.png", *c.Texture());
        WriteBorder(ui / "cell.png", 40, 40, 40, 40);
    }
    // The end cell: the same card in gold and lilac, for the big last day (sliced).
    {
        Canvas c(120, 140);
        Picture p;
        p.Add({Box({60, 68}, {58, 66}, 26), Hex(0xFFC531)});
        p.Add({Box({60, 70}, {51, 59}, 22), Hex(0xFFF1FB)});
        for (int i = 0; i < 3; ++i) p.Add({Circle({30.f + i * 30, 120}, 4), Hex(0xFFD75A)});
        c.Draw(p);
        write(ui / "cell_end.png", *c.Texture());
        WriteBorder(ui / "cell_end.png", 40, 40, 40, 40);
    }
    // The day label's ribbon band (sliced).
    {
        Canvas c(90, 40);
        Picture p;
        p.Add({Box({45, 20}, {43, 18}, 16), Hex(0xFF7FB4)});
        p.Add({Box({45, 22}, {39, 13}, 12), Hex(0xFF9AC4)});
        c.Draw(p);
        write(ui / "band.png", *c.Texture());
        WriteBorder(ui / "band.png", 20, 18, 20, 18);
    }
    // The stamp of a signed day: a round pink seal with a white tick and a heart.
    {
        Canvas c(140, 140);
        Picture p;
        p.Add({Circle({70, 70}, 64), Hex(0xFF4F8B, 0.92f)});
        p.Add({Circle({70, 70}, 56), Hex(0xFF6F9F, 0.0f), Hex(0xFFFFFF, 0.9f), 4});
        p.Add({Union({Capsule({42, 74}, {62, 52}, 9), Capsule({62, 52}, {102, 96}, 9)}), Hex(0xFFFFFF)});
        p.Add({Heart({104, 38}, 14), Hex(0xFFFFFF)});
        c.Draw(p);
        write(ui / "stamp.png", *c.Texture());
    }
    // The dimmed veil over a signed day.
    {
        Canvas c(64, 64);
        Picture p;
        p.Add({Box({32, 32}, {30, 30}, 18), Hex(0xFFFFFF, 0.55f)});
        c.Draw(p);
        write(ui / "veil.png", *c.Texture());
        WriteBorder(ui / "veil.png", 24, 24, 24, 24);
    }
    // The video badge of a garment given after a video.
    {
        Canvas c(72, 56);
        Picture p;
        p.Add({Box({36, 28}, {34, 26}, 14), Hex(0xFF9A2E)});
        p.Add({Box({36, 30}, {29, 20}, 10), Hex(0xFFB347)});
        p.Add({RoundPolygon({{28, 18}, {28, 42}, {48, 30}}, 3), Hex(0xFFFFFF)});
        c.Draw(p);
        write(ui / "ads_badge.png", *c.Texture());
    }
    // The glow behind today's cell, and the capsule window's two lights.
    write(ui / "today_light.png", *Glow(256, Hex(0xFFF6B0), Hex(0xFFD23F), 10));
    write(ui / "light.png", *Glow(512, Hex(0xFFF4C8), Hex(0xFFC21F), 14));
    write(ui / "light_rate.png", *Glow(512, Hex(0xFFE6F6), Hex(0xD98BFF), 18));
    // Its capsule halves are the machine's own ("CapsuleToyBalls", GachaArt.cpp): one picture per name.
}

}  // namespace artgen
