// The repaint spread over worker threads: the pool itself, and bands painted on several threads against one
// painter painting the whole frame, byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>


#include "engine/core/WorkerPool.h"
#include "engine/render/DisplayList.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/Text.h"
#include "support/Repaint.h"

using namespace engine;

TEST(WorkerPool, RunsTheJobOnceOnEachThreadAndPassesOnWhatItThrows) {
    WorkerPool pool(4);
    ASSERT_EQ(pool.threads(), 4);
    for (int asked : {4, 9, 2}) {  // more than the pool has is clamped
        std::mutex m;
        std::multiset<int> workers;
        std::set<std::thread::id> threads;
        pool.Run(asked, [&](int worker) {
            std::lock_guard lock(m);
            workers.insert(worker);
            threads.insert(std::this_thread::get_id());
        });
        const int expected = std::min(asked, 4);
        EXPECT_EQ(workers.size(), std::size_t(expected)) << asked;
        for (int w = 0; w < expected; ++w) EXPECT_EQ(workers.count(w), 1u) << asked;
        EXPECT_EQ(threads.size(), std::size_t(expected)) << asked;
        EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "the caller is worker 0";
    }
    // A throw on a worker reaches the caller once all have returned; the pool goes on working.
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.Run(4, [&](int worker) {
        ++ran;
        if (worker == 2) throw std::runtime_error("band failed");
    }), std::runtime_error);
    EXPECT_EQ(ran.load(), 4);
    ran = 0;
    pool.Run(4, [&](int) { ++ran; });
    EXPECT_EQ(ran.load(), 4);
}

namespace {
TexturePtr Pattern(int w, int h, int seed, bool round) {
    auto t = Texture::Create(w, h, "pattern" + std::to_string(seed));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = t->pixel(x, y);
            p[0] = std::uint8_t(x * 7 + seed * 50);
            p[1] = std::uint8_t(y * 5 + seed * 30);
            p[2] = std::uint8_t((x ^ y) * 3);
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            p[3] = !round ? 255 : r < 0.4f ? 255 : r < 0.5f ? std::uint8_t((0.5f - r) * 10 * 255) : 0;
        }
    return t;
}

// A busy screen: a stretched background, images native, stretched, turned, mirrored, tinted and grey, some
// under a mask and some in a faded group, clipped text with outline and shadow.
struct Scene {
    TexturePtr background = Pattern(160, 90, 0, false);
    std::vector<TexturePtr> art{Pattern(48, 48, 1, true), Pattern(64, 40, 2, false), Pattern(33, 57, 3, true)};
    TexturePtr disc = Pattern(128, 128, 4, true);
    struct Item { int art; Vector2 centre, size; float rot; bool mirrored, gray; Color tint; bool shown = true; };
    std::vector<Item> items;
    std::vector<TextLayout> texts;
    std::vector<Vector2> textAt;
    MaterialParams gray;

    explicit Scene(std::mt19937& rng) {
        gray.name = "UIGray";
        auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        for (int i = 0; i < 60; ++i) {
            Item it;
            it.art = i % 3;
            it.centre = {real(0, 1280), real(0, 720)};
            const float native = float(art[std::size_t(it.art)]->width);
            it.size = i % 3 == 0 ? Vector2{native, float(art[std::size_t(it.art)]->height)}
                                 : Vector2{real(30, 400), real(30, 300)};
            it.rot = i % 5 == 0 ? real(-60, 60) : 0;
            it.mirrored = i % 7 == 0;
            it.gray = i % 11 == 0;
            it.tint = i % 4 == 0 ? Color{1, real(0.4f, 1), real(0.4f, 1), real(0.5f, 1)} : Color::white();
            items.push_back(it);
        }
        TextStyle st;
        st.fontSize = 26;
        st.outline = true;
        st.shadow = true;
        st.shadowDistance = {2, -2};
        st.alignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 12; ++i) {
            texts.push_back(LayoutText(st, i % 2 ? "换装 Dress " + std::to_string(i) : "Gold 金币 x" + std::to_string(i), {240, 50}));
            textAt.push_back({real(0, 1100), real(60, 720)});
        }
    }

    void Draw(Painter& p) {
        engine::testing::QuadAt(p, background.get(), {640, 360}, {1280, 720}, 0, {1, 1}, Color::white());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (i == 40) {  // the rest sit in a masked, faded view
                p.BeginMask();
                engine::testing::QuadAt(p, disc.get(), {800, 380}, {600, 560}, 0, {1, 1}, Color::white());
                p.EndMask();
                p.PushAlpha(0.8f);
            }
            if (it.shown)
                engine::testing::QuadAt(p, art[std::size_t(it.art)].get(), it.centre, it.size, it.rot, {it.mirrored ? -1.0f : 1.0f, 1},
                     it.tint, it.gray ? &gray : nullptr);
        }
        p.PopAlpha();
        p.PopMask();
        p.PushClipRect({100, 80, 1000, 560});
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Matrix2D m;
            m.d = -1;
            m.tx = textAt[i].x;
            m.ty = textAt[i].y;
            p.DrawText(texts[i], m, Color::white());
        }
        p.PopClipRect();
    }
};
}  // namespace

// Frames of the busy scene changed at random (a few images moved far, recoloured, shown or hidden, texts
// moved), repainted on four threads where they changed or whole, each equal to one painter's whole frame.
TEST(Repainter, BandsPaintedOnSeveralThreadsEqualOnePainterPaintingTheWholeFrame) {
    constexpr int w = 1280, h = 720;
    WorkerPool pool(4);
    std::mt19937 rng(11);
    Scene scene(rng);
    auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    Texture kept, whole;
    kept.width = whole.width = w;
    kept.height = whole.height = h;
    Repainter repainter(kept, &pool);
    const Matrix2D toPixel = SoftwarePainter::MapRectToTarget({0, 0, float(w), float(h)}, w, h);
    const Color background{0.2f, 0.3f, 0.5f, 1};
    auto draw = [&](Painter& p) { scene.Draw(p); };
    int spreadPartial = 0, spreadWhole = 0;
    for (int f = 0; f < 60; ++f) {
        if (f > 0) {
            const int changes = 1 + int(rng() % 4);
            for (int c = 0; c < changes; ++c) {
                Scene::Item& it = scene.items[rng() % scene.items.size()];
                switch (rng() % 5) {
                case 0:
                case 4:  // far, and large enough that the old and new places together are worth spreading
                    it.centre = {real(0, 1280), real(0, 720)};
                    it.size = {real(250, 420), real(200, 320)};
                    break;
                case 1: it.tint = Color{real(0, 1), real(0, 1), real(0, 1), real(0.3f, 1)}; break;
                case 2: it.shown = !it.shown; break;
                case 3: scene.textAt[rng() % scene.textAt.size()] = {real(0, 1100), real(60, 720)}; break;
                }
            }
        }
        const std::int64_t painted = repainter.Paint(toPixel, background, draw, f % 10 == 5);
        if (painted >= 160 * 1024) ++(painted < std::int64_t(w) * h ? spreadPartial : spreadWhole);
        SoftwarePainter one(whole);
        one.SetWorldToPixel(toPixel);
        one.Begin(background);
        draw(one);
        one.Finish();
        const std::string diff = engine::testing::FirstDifference(kept, whole);
        ASSERT_EQ(diff, "") << "frame " << f << " (" << painted << " pixels repainted)";
    }
    // Both ways of spreading ran: changed areas and whole frames.
    EXPECT_GT(spreadPartial, 3);
    EXPECT_GT(spreadWhole, 3);
}
