/*
 * Records a frame's draw calls with a signature and pixel bounds for each, then repaints only
 * where two frames differ. The draw callback runs against a DisplayList, which copies the commands
 * and mirrors the clip, alpha and mask state a painter would hold. Repainter compares the new
 * marks with those kept from the last frame, merges the differing bounds into a few areas, cuts
 * them into bands and replays the list over each band with a SoftwarePainter. Recording must be
 * finished before a replay starts, because worker threads then share the list and only read it.
 */
#include "engine/render/DisplayList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <variant>

namespace engine {

namespace {
// FNV-1a over bytes, with a final mix: signatures only need to tell frames apart.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        // Values are hashed by their raw bytes, so a type that keeps its data behind a pointer
        // needs an overload of its own, as std::string has below.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    std::uint64_t Done() const {
        std::uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }
};

void AddMatrix(Hasher& h, const Matrix2D& m) {
    for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h.Add(v);
}

void AddTexture(Hasher& h, const Texture* t) {
    // The pixels themselves are not hashed. Code that edits them in place must raise the version,
    // as Repainter::Paint does for its target, or draws using the texture count as unchanged.
    h.Add(t);
    if (!t) return;
    h.Add(t->serial);
    h.Add(t->version);
    h.Add(t->width);
    h.Add(t->height);
    h.Add(static_cast<const void*>(t->rgba.data()));
}

void AddMaterial(Hasher& h, const MaterialParams* m) {
    h.Add(m != nullptr);
    if (!m) return;
    h.Add(m->name);
    h.Add(m->grayscale);
    for (const auto& [k, v] : m->floats) {
        h.Add(k);
        h.Add(v);
    }
    for (const auto& [k, v] : m->colors) {
        h.Add(k);
        h.Add(v);
    }
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return PixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
bool Meets(const PixelRect& a, const PixelRect& b) { return !Intersect(a, b).empty(); }
std::int64_t Area(const PixelRect& r) { return r.empty() ? 0 : std::int64_t(r.x1 - r.x0) * (r.y1 - r.y0); }
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
}  // namespace

// One recorded call; `kind` decides which of the other fields count. Vertices, indices, material
// and layout are copies, so the caller's buffers may go once the call returns, but the texture is
// a bare pointer and must live until the last replay.
struct DisplayList::Command {
    enum class Kind { Triangles, Text, PushClip, PopClip, BeginMask, EndMask, PopMask, PushAlpha, PopAlpha };
    explicit Command(Kind k) : kind(k) {}
    Kind kind;
    int mark = -1;  // index into marks_ for draws
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::unique_ptr<MaterialParams> material;
    std::unique_ptr<TextLayout> layout;
    Matrix2D toWorld;
    Color color;
    Rect rect;
    float alpha = 1;
};

// Negative sizes become 0, which leaves an empty target. clip_ is copied from target_, so target_
// must stay declared before it in the class.
DisplayList::DisplayList(const Matrix2D& worldToPixel, int width, int height)
    : worldToPixel_(worldToPixel), target_{0, 0, std::max(width, 0), std::max(height, 0)}, clip_(target_) {
    RehashState();
}
DisplayList::~DisplayList() = default;

// Folds the view matrix and the clip, alpha and mask state into the one hash that each draw's
// signature starts from. It must run after a change to any of them, or later draws would be
// compared under the old state.
void DisplayList::RehashState() {
    Hasher h;
    AddMatrix(h, worldToPixel_);
    h.Add(clipHash_);
    h.Add(alpha_);
    h.Add(maskLevel_);
    h.Add(writingMask_);
    stateHash_ = h.Done();
}

// Pixels a primitive spanning [x0, x1] x [y0, y1] (pixel space) may touch, with a pixel of slack for the
// half-pixel rules and filtering, within the clip.
PixelRect DisplayList::Bounds(float x0, float y0, float x1, float y1) const {
    if (!std::isfinite(x0 + y0 + x1 + y1)) return PixelRect{};
    // Clamping keeps the conversion to int in range. A span from 2.3 to 5.0 becomes 1 to 6: floor
    // 2 less one, ceil 5 plus one.
    auto lo = [](float v) { return int(std::floor(std::clamp(v, -1e7f, 1e7f))) - 1; };
    auto hi = [](float v) { return int(std::ceil(std::clamp(v, -1e7f, 1e7f))) + 1; };
    PixelRect r = Intersect(PixelRect{lo(x0), lo(y0), hi(x1), hi(y1)}, clip_);
    return r.empty() ? PixelRect{} : r;
}

void DisplayList::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const std::uint32_t> indices, const MaterialParams* material) {
    Command c(Command::Kind::Triangles);
    c.texture = texture;
    c.vertices.assign(vertices.begin(), vertices.end());
    c.indices.assign(indices.begin(), indices.end());
    if (material) c.material = std::make_unique<MaterialParams>(*material);
    Hasher h;
    h.Add(stateHash_);
    h.Add(int(c.kind));
    AddTexture(h, texture);
    h.Bytes(vertices.data(), vertices.size_bytes());
    h.Bytes(indices.data(), indices.size_bytes());
    AddMaterial(h, material);
    // The box starts inverted and grows over the vertices the indices really use. Indices past the
    // end are passed over, and if none is valid x0 stays above x1, which gives the mark empty
    // bounds.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) continue;
        Vector2 p = worldToPixel_.Apply(vertices[i].position);
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    Mark m{h.Done(), x0 <= x1 ? Bounds(x0, y0, x1, y1) : PixelRect{}};
    c.mark = int(marks_.size());
    marks_.push_back(m);
    commands_.push_back(std::move(c));
}

void DisplayList::DrawText(const TextLayout& layout, const Matrix2D& toWorld, Color color) {
    Command c(Command::Kind::Text);
    c.layout = std::make_unique<TextLayout>(layout);
    c.toWorld = toWorld;
    c.color = color;
    const Matrix2D m = worldToPixel_ * toWorld;
    const TextStyle& st = layout.style;
    Hasher h;
    h.Add(stateHash_);
    h.Add(int(c.kind));
    AddMatrix(h, m);
    h.Add(color);
    // Effect colours and distances count only while their effect is on, so editing those of a
    // disabled effect leaves the signature alone and repaints nothing.
    h.Add(st.outline);
    h.Add(st.shadow);
    if (st.outline) {
        h.Add(st.outlineColor);
        h.Add(st.outlineDistance);
    }
    if (st.shadow) {
        h.Add(st.shadowColor);
        h.Add(st.shadowDistance);
    }
    // Glyph bitmaps are re-rasterised at the screen size from the pen position and may reach past the layout
    // box (italics, bold, effects): each glyph's box grows by half its size and the effect distances.
    float pad = 2;
    if (st.outline) pad += std::max(std::fabs(st.outlineDistance.x), std::fabs(st.outlineDistance.y));
    if (st.shadow) pad += std::max(std::fabs(st.shadowDistance.x), std::fabs(st.shadowDistance.y));
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const PlacedGlyph& g : layout.glyphs) {
        h.Add(g.codepoint);
        h.Add(g.box);
        h.Add(g.color);
        h.Add(g.tinted);
        h.Add(g.pixelSize);
        h.Add(g.fontIndex);
        h.Add(g.origin);
        h.Add(g.bold);
        h.Add(g.italic);
        const float grow = pad + float(g.pixelSize) * 0.5f;
        const Vector2 corners[4] = {{g.box.x - grow, g.box.y - grow},
                                    {g.box.xMax() + grow, g.box.y - grow},
                                    {g.box.x - grow, g.box.yMax() + grow},
                                    {g.box.xMax() + grow, g.box.yMax() + grow}};
        for (const Vector2& k : corners) {
            Vector2 p = m.Apply(k);
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        }
        // The pen position as well: the painter places the bitmap from there.
        for (float dx : {-grow, grow})
            for (float dy : {-grow, grow}) {
                Vector2 p = m.Apply({g.origin.x + dx, g.origin.y + dy});
                x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
            }
    }
    Mark mk{h.Done(), x0 <= x1 ? Bounds(x0, y0, x1, y1) : PixelRect{}};
    c.mark = int(marks_.size());
    marks_.push_back(mk);
    commands_.push_back(std::move(c));
}

void DisplayList::PushClipRect(const Rect& worldRect) {
    Command c(Command::Kind::PushClip);
    c.rect = worldRect;
    commands_.push_back(std::move(c));
    // Pixel clip and clip hash go on separate stacks that grow and shrink together, so PopClipRect
    // tests only one for being empty. Bounds cuts the new clip by the old one, hence nested clips
    // can only shrink.
    clipStack_.push_back(clip_);
    Vector2 k[4] = {worldToPixel_.Apply(worldRect.min()), worldToPixel_.Apply({worldRect.xMax(), worldRect.y}),
                    worldToPixel_.Apply(worldRect.max()), worldToPixel_.Apply({worldRect.x, worldRect.yMax()})};
    float x0 = k[0].x, x1 = k[0].x, y0 = k[0].y, y1 = k[0].y;
    for (const Vector2& p : k) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    // The bounds' slack only widens them; the exact clip the painter applies follows from the world rects,
    // which go into the state of every draw under them.
    clip_ = Bounds(x0, y0, x1, y1);
    clipHashes_.push_back(clipHash_);
    Hasher h;
    // The outer clip's hash goes into the new one, so equal rects under different parents differ.
    // Popping restores the saved hash, and draws after the pop sign as they did before the push.
    h.Add(clipHash_);
    h.Add(worldRect);
    clipHash_ = h.Done();
    RehashState();
}
void DisplayList::PopClipRect() {
    commands_.push_back(Command(Command::Kind::PopClip));
    if (clipStack_.empty()) return;
    clip_ = clipStack_.back();
    clipStack_.pop_back();
    clipHash_ = clipHashes_.back();
    clipHashes_.pop_back();
    RehashState();
}
void DisplayList::BeginMask() {
    commands_.push_back(Command(Command::Kind::BeginMask));
    if (writingMask_ || maskLevel_ >= 254) return;
    writingMask_ = true;
    RehashState();
}
void DisplayList::EndMask() {
    commands_.push_back(Command(Command::Kind::EndMask));
    if (!writingMask_) return;
    writingMask_ = false;
    ++maskLevel_;
    RehashState();
}
void DisplayList::PopMask() {
    commands_.push_back(Command(Command::Kind::PopMask));
    // A mask popped while still being written counts as ended first: at level 1 it goes up to 2
    // and straight back to 1, and writing stops.
    if (writingMask_) {
        writingMask_ = false;
        ++maskLevel_;
    }
    if (maskLevel_ > 0) --maskLevel_;
    RehashState();
}
void DisplayList::PushAlpha(float alpha) {
    Command c(Command::Kind::PushAlpha);
    c.alpha = alpha;
    commands_.push_back(std::move(c));
    alphaStack_.push_back(alpha_);
    // Nested alphas multiply, so 0.5 inside 0.5 gives 0.25. The old product is saved instead of
    // divided back out, which would fail after a push of 0.
    alpha_ *= std::clamp(alpha, 0.0f, 1.0f);
    RehashState();
}
void DisplayList::PopAlpha() {
    commands_.push_back(Command(Command::Kind::PopAlpha));
    if (alphaStack_.empty()) return;
    alpha_ = alphaStack_.back();
    alphaStack_.pop_back();
    RehashState();
}

void DisplayList::Replay(Painter& p, const PixelRect& area) const {
    using K = Command::Kind;
    for (const Command& c : commands_) {
        switch (c.kind) {
        case K::Triangles:
            if (Meets(marks_[std::size_t(c.mark)].bounds, area))
                p.DrawTriangles(c.texture, c.vertices, c.indices, c.material.get());
            break;
        case K::Text:
            if (Meets(marks_[std::size_t(c.mark)].bounds, area)) p.DrawText(*c.layout, c.toWorld, c.color);
            break;
        // State commands run even when every draw under them is skipped, since each pop must find
        // its push and later draws depend on the result.
        case K::PushClip: p.PushClipRect(c.rect); break;
        case K::PopClip: p.PopClipRect(); break;
        case K::BeginMask: p.BeginMask(); break;
        case K::EndMask: p.EndMask(); break;
        case K::PopMask: p.PopMask(); break;
        case K::PushAlpha: p.PushAlpha(c.alpha); break;
        case K::PopAlpha: p.PopAlpha(); break;
        }
    }
}

void DisplayList::PrepareTextures() const {
    for (const Command& c : commands_)
        if (c.texture) SoftwarePainter::PrepareTexture(*c.texture);
}

std::vector<PixelRect> DisplayList::Changes(const std::vector<Mark>& before, const std::vector<Mark>& after) {
    // Comparing A B C with A X C matches one mark at each end and reports the bounds of B and X.
    // Two draws that swap places differ as well, because the order decides which lies on top.
    std::size_t head = 0;
    const std::size_t shorter = std::min(before.size(), after.size());
    while (head < shorter && before[head] == after[head]) ++head;
    // The tail may use only marks the head left over. For A A against A the head takes one, the
    // tail none, and the second A is reported as gone.
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
    std::vector<PixelRect> out;
    for (std::size_t i = head; i < before.size() - tail; ++i)
        if (!before[i].bounds.empty()) out.push_back(before[i].bounds);
    for (std::size_t i = head; i < after.size() - tail; ++i)
        if (!after[i].bounds.empty()) out.push_back(after[i].bounds);
    return out;
}

std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, int maxCount) {
    // Rects within this many pixels of each other paint cheaper as one (each rect replays the whole list).
    constexpr int kNear = 16;
    auto grown = [](PixelRect r) { return PixelRect{r.x0 - kNear, r.y0 - kNear, r.x1 + kNear, r.y1 + kNear}; };
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    // Each pass joins one pair and starts over, because the larger union may now reach rects
    // tested earlier. Every join removes a rect, so the loop ends. maxCount must be at least 1, as
    // a join needs two rects.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (Meets(grown(rects[i]), rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
        if (!merged && int(rects.size()) > maxCount) {
            // Too many: join the pair whose union grows the least.
            std::size_t bi = 0, bj = 1;
            std::int64_t best = -1;
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    // Rects left at this point do not overlap, so the cost is never negative and
                    // -1 can mean that no pair was seen yet. Two 10 x 10 rects side by side, 30
                    // apart, make a 50 x 10 union: 500 - 200 = 300 pixels of waste.
                    std::int64_t cost = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                    if (best < 0 || cost < best) { best = cost; bi = i; bj = j; }
                }
            rects[bi] = Union(rects[bi], rects[bj]);
            rects.erase(rects.begin() + std::ptrdiff_t(bj));
            merged = true;
        }
    }
    return rects;
}

Repainter::Repainter(Texture& target, WorkerPool* pool) : target_(target), pool_(pool) {
    painters_.push_back(std::make_unique<SoftwarePainter>(target));
}
Repainter::~Repainter() = default;

std::int64_t Repainter::Paint(const Matrix2D& worldToPixel, Color background,
                              const std::function<void(Painter&)>& draw, bool whole) {
    // Changed areas painted apart at most (each replays the frame's list), the size of a band, and the
    // pixels a frame repaints below which waking the workers costs more than they save.
    constexpr int kMaxAreas = 6;
    constexpr int kBandBytes = 256 * 1024;
    constexpr std::int64_t kParallelPixels = 160 * 1024;
    const int w = std::max(target_.width, 0), h = std::max(target_.height, 0);
    DisplayList list(worldToPixel, w, h);
    if (draw) draw(list);
    const std::size_t bytes = std::size_t(w) * h * 4;
    // Each of these means the target does not hold last frame's picture under the same conditions,
    // so patching parts of it would leave stale pixels. The size of rgba has to be tested here,
    // before the next line corrects it.
    whole = whole || !haveLast_ || w != lastWidth_ || h != lastHeight_ || !(background == lastBackground_) ||
            target_.rgba.size() != bytes;
    if (target_.rgba.size() != bytes) target_.rgba.assign(bytes, 0);
    areas_.clear();
    if (!whole) {
        areas_ = MergeRects(DisplayList::Changes(lastMarks_, list.marks()), kMaxAreas);
        std::int64_t sum = 0;
        for (PixelRect& r : areas_) {
            r = Intersect(r, PixelRect{0, 0, w, h});
            sum += Area(r);
        }
        // At 1000 x 1000 the limit is 400000 pixels; exactly that many still repaints by areas.
        whole = sum * 5 > std::int64_t(w) * h * 2;  // past 40 % one whole pass is cheaper
    }
    if (whole) {
        areas_.clear();
        if (w > 0 && h > 0) areas_.push_back(PixelRect{0, 0, w, h});
    }
    // The lists are kept even when a replay throws: the next frame compares with what was recorded.
    lastMarks_ = list.marks();
    haveLast_ = true;
    lastWidth_ = w;
    lastHeight_ = h;
    lastBackground_ = background;
    std::int64_t painted = 0;
    bands_.clear();
    for (const PixelRect& a : areas_) {
        if (a.empty()) continue;
        painted += Area(a);
        // An area 1920 wide takes 7680 bytes a row, so a band gets 262144 / 7680 = 34 rows. Areas
        // wider than 4096 stay at the minimum of 16.
        const int rows = std::max(16, kBandBytes / std::max(1, (a.x1 - a.x0) * 4));
        for (int y = a.y0; y < a.y1; y += rows) bands_.push_back(PixelRect{a.x0, y, a.x1, std::min(a.y1, y + rows)});
    }
    const int threads = pool_ && painted >= kParallelPixels ? std::min(pool_->threads(), int(bands_.size())) : 1;
    while (int(painters_.size()) < threads) painters_.push_back(std::make_unique<SoftwarePainter>(target_));
    // Painters are made and set up on this thread, before the workers start, so painters_ does not
    // change size while they index it.
    for (int i = 0; i < threads; ++i) painters_[std::size_t(i)]->SetWorldToPixel(worldToPixel);
    auto paintBand = [&](SoftwarePainter& p, const PixelRect& band) {
        p.Begin(background, band);
        list.Replay(p, band);
        p.Finish();
    };
    if (threads <= 1) {
        for (const PixelRect& band : bands_) paintBand(*painters_[0], band);
    } else {
        list.PrepareTextures();
        // Each worker takes the next free band until none is left. Merged areas do not overlap, so
        // neither do the bands, and no two workers write the same pixel.
        std::atomic<std::size_t> next{0};
        pool_->Run(threads, [&](int worker) {
            SoftwarePainter& p = *painters_[std::size_t(worker)];
            for (std::size_t i; (i = next.fetch_add(1)) < bands_.size();) paintBand(p, bands_[i]);
        });
    }
    if (w > 0 && h > 0) ++target_.version;
    return painted;
}

}  // namespace engine
