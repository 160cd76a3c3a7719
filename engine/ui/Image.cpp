/*
 * Builds the meshes of sprite and texture widgets. OnPopulateMesh picks a builder by image type:
 * one quad, a grid of pieces cut at the sprite's border, or a part of the rect for a fill. The
 * sliced, tiled and filled builders work in sprite fractions from 0 to 1, and LerpUv turns these
 * into texture coordinates, so geometry and picture are cut at the same places. Setters mark the
 * vertices or the layout dirty, while template loading writes fields directly and marks them at
 * the end. RawImage skips sprites and shows a chosen part of a texture.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiProps.h"

namespace engine {

namespace {
// One piece of a sliced/tiled axis: positions p0..p1 showing the sprite fraction f0..f1.
struct Segment {
    float p0, p1, f0, f1;
    // Set on middle pieces; a cell that is middle on both axes is left out when the centre is not
    // filled.
    bool center;
};

// Splits [lo, hi] into a low border, the middle (stretched, or repeated every `tile` units) and a high border.
std::vector<Segment> AxisSegments(float lo, float hi, float bLo, float bHi, float fLo, float fHi, bool tiled,
                                  float tile) {
    std::vector<Segment> out;
    float size = hi - lo;
    if (size <= 0) return out;
    // Borders 30 and 10 on a size of 20 are scaled by 0.5 to 15 and 5, which leaves no middle.
    // Their sprite fractions stay, so the corners shrink instead of being cropped.
    if (bLo + bHi > size && bLo + bHi > 0) {  // borders larger than the rect shrink together
        float k = size / (bLo + bHi);
        bLo *= k;
        bHi *= k;
    }
    if (bLo > 0) out.push_back({lo, lo + bLo, 0, fLo, false});
    float m0 = lo + bLo, m1 = hi - bHi;
    if (m1 > m0) {
        if (!tiled || tile <= 0) {
            out.push_back({m0, m1, fLo, 1 - fHi, true});
        } else {
            // Guard against a huge number of tiles from a tiny tile size.
            if ((m1 - m0) / tile > 4096) tile = (m1 - m0) / 4096;
            // With a middle from 0 to 25 and tile 10, the pieces are 0-10, 10-20 and 20-25; the
            // last has part 0.5 and shows half of the middle's fraction. The small margin stops
            // rounding from adding a sliver at the end.
            for (float p = m0; p < m1 - 1e-4f; p += tile) {
                float e = std::min(p + tile, m1);
                float part = (e - p) / tile;
                out.push_back({p, e, fLo, fLo + (1 - fHi - fLo) * part, true});
            }
        }
    }
    if (bHi > 0) out.push_back({hi - bHi, hi, 1 - fHi, 1, false});
    return out;
}

Vector2 LerpUv(Vector2 uvMin, Vector2 uvMax, float fx, float fy) {
    return {uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
}

// Sutherland-Hodgman against the half-plane where cross(dir, p - c) * side >= 0.
std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& poly, Vector2 c, Vector2 dir, float side) {
    std::vector<Vector2> out;
    // Positive on the left of dir when side is 1, and on the right when it is -1.
    auto f = [&](Vector2 p) { return (dir.x * (p.y - c.y) - dir.y * (p.x - c.x)) * side; };
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float fa = f(a), fb = f(b);
        if (fa >= 0) out.push_back(a);
        if ((fa >= 0) != (fb >= 0)) {
            // The ends lie on different sides, so fa - fb is never zero.
            float t = fa / (fa - fb);
            out.push_back(Vector2::Lerp(a, b, t));
        }
    }
    return out;
}
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    spritePath_.clear();
    SetLayoutDirty();
}
void Image::SetType(Type t) { type_ = t; SetVerticesDirty(); }
void Image::SetFillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
void Image::SetFillOrigin(int o) { fillOrigin_ = o; SetVerticesDirty(); }
void Image::SetFillAmount(float amount) {
    amount = Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) { fillClockwise_ = cw; SetVerticesDirty(); }
void Image::SetFillCenter(bool on) { fillCenter_ = on; SetVerticesDirty(); }
void Image::SetPreserveAspect(bool on) { preserveAspect_ = on; SetVerticesDirty(); }
// Kept at 0.01 or more because sizes and borders are divided by it.
void Image::SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.01f ? m : 0.01f; SetLayoutDirty(); }

Vector2 Image::nativeSize() const {
    if (!sprite_) return {};
    return sprite_->nativeSize(100) / ppuMultiplier_;
}

bool Image::hasBorder() const { return sprite_ && !sprite_->border.empty(); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform* rt = transform();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(nativeSize());
}

const Texture* Image::mainTexture() const { return sprite_ && sprite_->texture ? sprite_->texture.get() : nullptr; }

Image::SpriteUv Image::Uv() const {
    if (!sprite_) return {{0, 1}, {1, 0}};
    return {sprite_->uvMin(), sprite_->uvMax()};
}

Rect Image::DrawRect() const {
    Rect r = transform()->rect();
    Vector2 ns = nativeSize();
    if (!preserveAspect_ || ns.x <= 0 || ns.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = ns.x / ns.y, rectRatio = r.width / r.height;
    Vector2 pivot = transform()->pivot();
    // A 200 by 100 sprite in a 100 by 100 rect has ratio 2 against 1, so the height drops to 50;
    // with pivot 0.5 the rect moves up 25 and stays centred. Pivot 0 keeps the bottom edge, 1 the
    // top.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(UIMesh& mesh) const {
    if (!sprite_) {  // a plain coloured rect
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    switch (type_) {
        case Type::Simple: Simple(mesh, DrawRect()); break;
        // Sliced and tiled images cover the whole rect, so preserveAspect has no effect on them.
        // Without a border there is nothing to slice, and one stretched quad will do.
        case Type::Sliced: hasBorder() ? Sliced(mesh, transform()->rect()) : Simple(mesh, transform()->rect()); break;
        case Type::Tiled: Tiled(mesh, transform()->rect()); break;
        case Type::Filled: Filled(mesh, DrawRect()); break;
    }
}

void Image::Simple(UIMesh& mesh, Rect r) const {
    auto uv = Uv();
    mesh.AddRect(r, uv.min, uv.max, drawColor());
}

void Image::Sliced(UIMesh& mesh, Rect r) const { Bordered(mesh, r, false); }
void Image::Tiled(UIMesh& mesh, Rect r) const { Bordered(mesh, r, true); }

// Nine parts cut by the sprite's border: corners at their own size, edges and centre stretched, or repeated at
// the sprite's size when tiled.
void Image::Bordered(UIMesh& mesh, Rect r, bool tiled) const {
    auto uv = Uv();
    const auto& b = sprite_->border;
    // Sprite pixels per local unit: 200 pixels per unit and multiplier 1 give 2, so a 20-pixel
    // border is 10 units wide.
    float unit = sprite_->pixelsPerUnit / 100.0f * ppuMultiplier_;
    if (unit <= 0) unit = 1;
    float w = sprite_->rect.width, h = sprite_->rect.height;
    // A tile is the sprite's middle without its borders. If the borders leave no middle the size
    // is not positive, and AxisSegments stretches instead.
    float tileW = tiled ? (w - b.left - b.right) / unit : 0, tileH = tiled ? (h - b.bottom - b.top) / unit : 0;
    auto xs = AxisSegments(r.xMin(), r.xMax(), b.left / unit, b.right / unit, w > 0 ? b.left / w : 0,
                           w > 0 ? b.right / w : 0, tiled, tileW);
    auto ys = AxisSegments(r.yMin(), r.yMax(), b.bottom / unit, b.top / unit, h > 0 ? b.bottom / h : 0,
                           h > 0 ? b.top / h : 0, tiled, tileH);
    Color c = drawColor();
    for (auto& y : ys)
        for (auto& x : xs) {
            if (x.center && y.center && !fillCenter_) continue;
            mesh.AddRect({x.p0, y.p0, x.p1 - x.p0, y.p1 - y.p0}, LerpUv(uv.min, uv.max, x.f0, y.f0),
                         LerpUv(uv.min, uv.max, x.f1, y.f1), c);
        }
}

void Image::Filled(UIMesh& mesh, Rect r) const {
    if (fillAmount_ <= 0.001f || r.width <= 0 || r.height <= 0) return;
    auto uv = Uv();
    Color c = drawColor();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        float f0 = 0, f1 = 1;
        // Origin 1 fills from the right or top, other values from the left or bottom: amount 0.3
        // covers 0.7 to 1 or 0 to 0.3.
        if (fillOrigin_ == 1) f0 = 1 - fillAmount_;
        else f1 = fillAmount_;
        Rect q = r;
        float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
        if (fillMethod_ == FillMethod::Horizontal) {
            // Rect and sprite fractions are cut alike, so the fill uncovers the picture instead of
            // squeezing it.
            q.x = r.x + r.width * f0;
            q.width = r.width * (f1 - f0);
            fx0 = f0; fx1 = f1;
        } else {
            q.y = r.y + r.height * f0;
            q.height = r.height * (f1 - f0);
            fy0 = f0; fy1 = f1;
        }
        mesh.AddRect(q, LerpUv(uv.min, uv.max, fx0, fy0), LerpUv(uv.min, uv.max, fx1, fy1), c);
        return;
    }
    // Radial fills: the rect cut by a sector around a centre (the middle, an edge's middle or a corner).
    Vector2 centre;
    // Degrees, counter-clockwise from the positive x axis with y up. The range is the full fill;
    // the amount then takes a share of it from one end.
    float rangeLo = 0, rangeHi = 360;
    int o = fillOrigin_;
    if (fillMethod_ == FillMethod::Radial360) {
        centre = r.center();
        static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        float start = kStart[std::clamp(o, 0, 3)];
        // The start ray is the high end when clockwise and the low end otherwise. Bottom origin,
        // clockwise, amount 0.25: the range is -450 to -90 and the fill -180 to -90, the lower
        // left quarter.
        rangeLo = fillClockwise_ ? start - 360 : start;
        rangeHi = fillClockwise_ ? start : start + 360;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static const Vector2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        // The half turn from here faces into the rect: from the bottom edge's middle 0 to 180,
        // from the left edge's -90 to 90.
        static const float kLo[4] = {0, -90, 180, 90};
        Vector2 k = kCentre[std::clamp(o, 0, 3)];
        centre = {r.x + r.width * k.x, r.y + r.height * k.y};
        rangeLo = kLo[std::clamp(o, 0, 3)];
        rangeHi = rangeLo + 180;
    } else {
        static const Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bl, tl, tr, br
        static const float kLo[4] = {0, -90, -180, 90};
        Vector2 k = kCorner[std::clamp(o, 0, 3)];
        centre = {r.x + r.width * k.x, r.y + r.height * k.y};
        rangeLo = kLo[std::clamp(o, 0, 3)];
        rangeHi = rangeLo + 90;
    }
    float span = (rangeHi - rangeLo) * fillAmount_;
    float a0, a1;
    if (fillClockwise_) { a1 = rangeHi; a0 = rangeHi - span; }
    else { a0 = rangeLo; a1 = rangeLo + span; }
    if (fillMethod_ == FillMethod::Radial360 && fillClockwise_) { a1 = rangeHi; a0 = rangeHi - span; }
    std::vector<Vector2> rectPoly = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // Two half-planes cut out a wedge only below 180 degrees, so the sector is built in slices of
    // at most 90: a fill from 0 to 200 gives 0-90, 90-180 and 180-200.
    for (float s = a0; s < a1 - 1e-4f; s += 90) {
        float e = std::min(s + 90, a1);
        Vector2 d0{std::cos(s * Deg2Rad), std::sin(s * Deg2Rad)};
        Vector2 d1{std::cos(e * Deg2Rad), std::sin(e * Deg2Rad)};
        auto poly = ClipHalfPlane(rectPoly, centre, d0, 1);   // counter-clockwise of the start ray
        poly = ClipHalfPlane(poly, centre, d1, -1);           // clockwise of the end ray
        if (poly.size() < 3) continue;
        // Indices start after the slices already in the mesh. A fan from the first point is enough
        // because a rect clipped by half-planes stays convex.
        std::uint32_t first = std::uint32_t(mesh.vertices.size());
        for (auto p : poly) {
            float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
            mesh.AddVert(p, c, LerpUv(uv.min, uv.max, fx, fy));
        }
        for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) mesh.AddTriangle(first, first + i, first + i + 1);
    }
}

}  // namespace engine

template <>
struct engine::EnumNames<engine::Image::Type> {
    static constexpr std::array names{"Simple", "Sliced", "Tiled", "Filled"};
};
template <>
struct engine::EnumNames<engine::Image::FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
};

namespace engine {

const PropertyList<Image>& Image::Fields() {
    // Starts from the graphic's list and adds the image's own. Values go straight into the fields,
    // past the setters, so the limits on fill amount and multiplier are repeated here and the
    // closing step marks the layout dirty.
    static const PropertyList<Image> list = PropertyList<Image>(Graphic::Fields())
        .With(uiprops::Asset("sprite", &Image::sprite_, &Image::spritePath_))
        .Field("imageType", &Image::type_)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillAmount", &Image::fillAmount_, Clamp01)
        .Field("fillClockwise", &Image::fillClockwise_)
        .Field("fillCenter", &Image::fillCenter_)
        .Field("preserveAspect", &Image::preserveAspect_)
        .FieldUnless("pixelsPerUnitMultiplier", &Image::ppuMultiplier_, 1.0f,
                     [](float m) { return m < 0.01f ? 0.01f : m; })
        .Custom("nativeSize", nullptr,
                [](Image& i, const nlohmann::json& in, TemplateContext&) {
                    // An instruction and not a stored value: it has no writer, and true resizes
                    // the rect while false or a missing key leaves it alone.
                    bool native = false;
                    if (uiprops::Read(in, "nativeSize", native) && native) i.SetNativeSize();
                })
        .Then([](Image& i) { i.SetLayoutDirty(); });
    return list;
}
const PropertyListBase* Image::Properties() const { return &Fields(); }


// --- RawImage ---
void RawImage::SetTexture(TexturePtr t) {
    texture_ = std::move(t);
    texturePath_.clear();
    SetVerticesDirty();
}
void RawImage::SetUvRect(Rect r) { uvRect_ = r; SetVerticesDirty(); }
void RawImage::SetNativeSize() {
    if (!texture_) return;
    RectTransform* rt = transform();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({texture_->width * uvRect_.width, texture_->height * uvRect_.height});
}
void RawImage::OnPopulateMesh(UIMesh& mesh) const {
    // uvRect is bottom-up; vertex v = 0 is the texture's top row.
    Vector2 uvMin{uvRect_.x, 1 - uvRect_.y}, uvMax{uvRect_.x + uvRect_.width, 1 - (uvRect_.y + uvRect_.height)};
    // uvRect y 0 with height 0.25 gives v from 1 to 0.75, the texture's bottom quarter.
    mesh.AddRect(transform()->rect(), uvMin, uvMax, drawColor());
}
const PropertyList<RawImage>& RawImage::Fields() {
    static const PropertyList<RawImage> list = PropertyList<RawImage>(Graphic::Fields())
        .With(uiprops::Asset("texture", &RawImage::texture_, &RawImage::texturePath_))
        .Custom(
            "uvRect",
            [](const RawImage& r, nlohmann::json& out, const TemplateContext&) {
                out["uvRect"] = {r.uvRect_.x, r.uvRect_.y, r.uvRect_.width, r.uvRect_.height};
            },
            [](RawImage& r, const nlohmann::json& in, TemplateContext&) {
                auto it = in.find("uvRect");
                // A malformed value is dropped whole, so the earlier rect stays; the numbers are
                // checked before the field is written.
                if (it == in.end() || !it->is_array() || it->size() != 4) return;
                for (auto& v : *it)
                    if (!v.is_number()) return;
                r.uvRect_ = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
            })
        .Then([](RawImage& r) { r.SetVerticesDirty(); });
    return list;
}
const PropertyListBase* RawImage::Properties() const { return &Fields(); }

}  // namespace engine
