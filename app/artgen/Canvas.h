#pragma once
// A fixed-size picture to paint layered shapes onto (backgrounds, the title screen's sprites): a vertical
// gradient or clear start, then pictures composited where their unit-space centre puts them (one unit is one
// pixel, y up, the origin at the lower-left corner).
#include <vector>

#include "app/artgen/Raster.h"
#include "engine/render/Texture.h"

namespace artgen {

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    // Rows from `bottom` (at y0) to `top` (at y1), straight over what is there; outside that band nothing.
    void Gradient(Rgba bottom, Rgba top, float y0, float y1);
    void Gradient(Rgba bottom, Rgba top) { Gradient(bottom, top, 0, float(h_)); }
    // Paints the picture at one pixel per unit and lays it over the canvas.
    void Draw(const Picture& picture);
    void Draw(const Painted& painted);
    engine::TexturePtr Texture() const;

private:
    int w_, h_;
    std::vector<float> px_;  // premultiplied RGBA, rows from the top
};

// The texture shrunk (keeping its shape) and centred on a size x size square with a clear margin.
engine::TexturePtr FitSquare(const engine::Texture& tex, int size, int margin);

}  // namespace artgen
