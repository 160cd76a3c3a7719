#pragma once
// Helpers the screens' sprite painters share: pixel rows from the top, nine-slice borders beside a PNG,
// white icons with a soft rim, and the rounded rimmed board panels and cards are cut from.
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/artgen/Canvas.h"
#include "app/artgen/SceneArt.h"

namespace artgen {

// Points given in pixel rows from the top of a picture `h` high.
struct Flip {
    float h;
    Vector2 operator()(float x, float y) const { return {x, h - y}; }
};

// The nine-slice border of a sprite, written beside its PNG as "<name>.sprite.json".
inline void WriteBorder(const std::filesystem::path& png, int l, int b, int r, int t) {
    std::filesystem::path json = png;
    json.replace_extension(".sprite.json");
    std::ofstream(json) << "{\"border\": [" << l << ", " << b << ", " << r << ", " << t << "]}";
}

// An icon of 112 x 112 drawn from shapes in pixel rows from the top; white (or `colour`) with a soft darker
// rim so it reads on every button colour.
inline void Icon(const std::filesystem::path& file, const WritePngFn& write, const std::function<Sdf(Flip)>& shape,
                 Rgba colour = Hex(0xFFFFFF)) {
    Canvas c(112, 112);
    Flip f{112};
    Picture p;
    Sdf s = shape(f);
    p.Add({Grow(s, 5), Hex(0x000000, 0.18f)});
    p.Add({s, colour});
    c.Draw(p);
    write(file, *c.Texture());
}

// A 120 x 120 rounded board: `fill` inside a rim of `rim`, nine-sliced 48 on every side.
inline void RimmedBoard(const std::filesystem::path& file, const WritePngFn& write, Rgba rim, Rgba fill) {
    Canvas c(120, 120);
    Picture p;
    p.Add({Box({60, 60}, {58, 58}, 40), rim});
    p.Add({Box({60, 60}, {52, 52}, 34), fill});
    c.Draw(p);
    write(file, *c.Texture());
    WriteBorder(file, 48, 48, 48, 48);
}

}  // namespace artgen
