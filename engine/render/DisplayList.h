#pragma once
// A frame's drawing kept as a list of commands: what the renderer compares with the last frame to find the
// pixels that changed, and replays over only those (or band by band over the whole screen).
//
// Each draw carries a signature of everything that decides its pixels (texture identity and version, the
// geometry, colours, material, and the clip, alpha and mask state it is drawn under) and conservative pixel
// bounds. Two frames whose draws match one for one paint the same picture; where they differ, the pixels
// that can differ lie in the old and the new bounds of the draws that differ.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/Painter.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/Text.h"

namespace engine {

class DisplayList final : public Painter {
public:
    // Records for a target of width x height seen through `worldToPixel` (as the painter will be set up).
    DisplayList(const Matrix2D& worldToPixel, int width, int height);
    ~DisplayList() override;

    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices, const MaterialParams* material = nullptr) override;
    void DrawText(const TextLayout& layout, const Matrix2D& toWorld, Color color) override;
    void PushClipRect(const Rect& worldRect) override;
    void PopClipRect() override;
    void BeginMask() override;
    void EndMask() override;
    void PopMask() override;
    void PushAlpha(float alpha) override;
    void PopAlpha() override;

    // What a draw leaves of itself for the next frame's comparison.
    struct Mark {
        std::uint64_t signature = 0;
        PixelRect bounds;  // clipped to the target; empty when the draw can touch nothing
        constexpr bool operator==(const Mark&) const = default;
    };
    const std::vector<Mark>& marks() const { return marks_; }

    // Plays the commands into `painter`, skipping draws whose bounds miss `area` (state commands always run).
    // The painter must have been begun for `area` (SoftwarePainter::Begin(background, area)).
    void Replay(Painter& painter, const PixelRect& area) const;
    // Makes every texture's drawing copy ready, so replays may run on several threads at once.
    void PrepareTextures() const;

    // The areas where two frames' marks can paint differently: the old and new bounds of every draw that is not
    // matched one for one (a common head and tail of the two lists are matched; what lies between differs).
    static std::vector<PixelRect> Changes(const std::vector<Mark>& before, const std::vector<Mark>& after);

private:
    struct Command;
    std::vector<Command> commands_;
    std::vector<Mark> marks_;
    Matrix2D worldToPixel_;
    PixelRect target_;
    // The state draws are recorded under, mirrored from the painter's stacks.
    std::vector<PixelRect> clipStack_;
    PixelRect clip_;
    std::vector<std::uint64_t> clipHashes_;
    std::uint64_t clipHash_ = 0;
    std::vector<float> alphaStack_;
    float alpha_ = 1;
    int maskLevel_ = 0;
    bool writingMask_ = false;
    std::uint64_t stateHash_ = 0;
    void RehashState();
    PixelRect Bounds(float x0, float y0, float x1, float y1) const;
};

// Merges rects that touch or lie close into fewer, larger ones (at most `maxCount`), for painting.
std::vector<PixelRect> MergeRects(std::vector<PixelRect> rects, int maxCount);

// Keeps a target's picture from frame to frame and repaints each frame only where its draws differ from the
// last frame's. The repaint goes band by band, each band small enough to stay in the cache while every layer
// blends onto it; a large one spreads its bands over the worker threads, a painter each (bands paint the
// same pixels whichever thread paints them).
class Repainter {
public:
    // Paints on `pool` (the shared one by default; one thread when it is null).
    explicit Repainter(Texture& target, WorkerPool* pool = &WorkerPool::Shared());
    ~Repainter();
    // One frame: records `draw`, then repaints the areas that changed, or all of the target when `whole`, on
    // the first frame, after a change of size or clear colour, or when the changes cover much of it.
    // Returns the pixels repainted.
    std::int64_t Paint(const Matrix2D& worldToPixel, Color background, const std::function<void(Painter&)>& draw,
                       bool whole = false);
    // The areas the last frame repainted.
    const std::vector<PixelRect>& lastAreas() const { return areas_; }

private:
    Texture& target_;
    WorkerPool* pool_;
    std::vector<std::unique_ptr<SoftwarePainter>> painters_;  // one per worker thread
    std::vector<PixelRect> bands_;
    std::vector<DisplayList::Mark> lastMarks_;
    std::vector<PixelRect> areas_;
    bool haveLast_ = false;
    Color lastBackground_;
    int lastWidth_ = -1, lastHeight_ = -1;
};

}  // namespace engine
