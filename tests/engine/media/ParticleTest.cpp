// Particle systems through the frame loop: emission by rate and bursts, stop versus clear, restart,
// one-shot effects running out, nested systems, repeatable randoms and the drawn mesh.
#include <nlohmann/json.hpp>

#include "MediaWorld.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"

using namespace engine;

class ParticleTest : public MediaWorld {
protected:
    // A system that lives long enough for counts to be exact: no rate unless asked.
    ParticleSystem* System(GameObject* parent = nullptr, const char* name = "Fx") {
        auto* p = Make(name, parent)->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->rateOverTime = 0;
        p->startLifetime = 10;
        p->duration = 1;
        p->Stop();  // it woke playing, before playOnAwake was turned off
        return p;
    }
};

TEST_F(ParticleTest, BurstsAndRateEmitWhilePlaying) {
    auto* p = System();
    p->bursts = {{0, 10}, {0.5f, 5}};
    Frames(3, 0.1f);
    EXPECT_EQ(p->particleCount(), 0) << "nothing before Play";
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 10) << "the burst at 0";
    Frames(4, 0.1f);  // t = 0.5: the second burst is due but not yet passed
    EXPECT_EQ(p->particleCount(), 10);
    Frames(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 15);
    Frames(5, 0.1f);  // next cycle: the bursts come again
    EXPECT_EQ(p->particleCount(), 25);

    // Rate: 20 a second for half a second.
    auto* r = System(nullptr, "Rate");
    r->rateOverTime = 20;
    r->Play();
    Frames(5, 0.1f);
    EXPECT_EQ(r->particleCount(), 10);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearEndsParticles) {
    auto* p = System();
    p->rateOverTime = 10;
    p->startLifetime = 0.5f;
    p->Play();
    Frames(4, 0.1f);
    int alive = p->particleCount();
    EXPECT_GT(alive, 0);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    EXPECT_EQ(p->particleCount(), alive) << "stopping keeps what is alive";
    Frames(2, 0.1f);
    EXPECT_LE(p->particleCount(), alive) << "no new ones";
    EXPECT_GT(p->particleCount(), 0);
    Frames(5, 0.1f);
    EXPECT_EQ(p->particleCount(), 0) << "they finish their lives";

    p->Play();
    Frames(3, 0.1f);
    EXPECT_GT(p->particleCount(), 0);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0) << "clearing removes them at once";
    EXPECT_TRUE(p->isPlaying()) << "and does not stop the system";
}

TEST_F(ParticleTest, RestartRewindsAndEmitsAfresh) {
    auto* p = System();
    p->bursts = {{0, 8}};
    p->looping = false;
    p->Play();
    Frames(3, 0.1f);
    EXPECT_EQ(p->particleCount(), 8);
    p->Restart();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FLOAT_EQ(p->time(), 0);
    EXPECT_TRUE(p->isPlaying());
    Frames(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 8) << "the burst at 0 fires again";

    // Simulate runs ahead at once and holds still; Play goes on from there.
    p->Simulate(0.35f);
    EXPECT_TRUE(p->isPaused());
    EXPECT_EQ(p->particleCount(), 8);
    EXPECT_NEAR(p->time(), 0.35f, 1e-4);
    Frames(2, 0.1f);
    EXPECT_NEAR(p->time(), 0.35f, 1e-4);
    p->Play();
    Frames(1, 0.1f);
    EXPECT_NEAR(p->time(), 0.45f, 1e-4);
}

TEST_F(ParticleTest, AOneShotEffectStopsWhenItsLastParticleDies) {
    auto* p = System();
    p->looping = false;
    p->duration = 0.3f;
    p->bursts = {{0, 3}, {0.3f, 2}};  // a burst at the very end still fires
    p->startLifetime = 0.5f;
    p->Play();
    Frames(4, 0.1f);
    EXPECT_EQ(p->particleCount(), 5);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()) << "playing while particles live";
    Frames(10, 0.1f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());

    // A frame jumping over several cycles of a looping system fires each cycle's burst.
    auto* l = System(nullptr, "Loop");
    l->bursts = {{0, 1}};
    l->Play();
    Frames(1, 0.01f);
    Frames(1, 3.5f);
    EXPECT_EQ(l->particleCount(), 4);
}

TEST_F(ParticleTest, ControlReachesNestedSystemsAndPlayOnAwake) {
    auto* parent = System(nullptr, "Effect");
    auto* child = System(parent->gameObject(), "Spark");
    parent->bursts = child->bursts = {{0, 2}};
    parent->Play();
    Frames(1, 0.1f);
    EXPECT_EQ(child->particleCount(), 2);
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);

    // Switched off, an effect loses its particles; back on with play on awake, it starts over.
    child->playOnAwake = true;
    child->Play();
    Frames(1, 0.1f);
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
    parent->gameObject()->SetActive(true);
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleTest, RandomsRepeatWithTheSeedAndTheCapHolds) {
    auto run = [&](std::uint64_t seed) {
        Random::Seed(seed);
        auto* p = System();
        p->startSpeed = {50, 150};
        p->shapeAngle = 180;
        p->bursts = {{0, 20}};
        p->Play();
        Frames(2, 0.1f);
        std::vector<float> xs;
        for (const auto& q : p->particles()) xs.push_back(q.position.x);
        DestroyImmediate(p->gameObject());
        return xs;
    };
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));

    auto* capped = System();
    capped->maxParticles = 5;
    capped->bursts = {{0, 50}};
    capped->Play();
    Frames(1, 0.1f);
    EXPECT_EQ(capped->particleCount(), 5);
}

TEST_F(ParticleTest, MovesAndDrawsOverItsLifetime) {
    auto* p = System();
    p->startSpeed = 100;
    p->shapeAngle = 0;  // straight up
    p->gravity = 0;
    p->startLifetime = 1;
    p->startSize = 10;
    p->sizeOverLifetimeEnd = 3;
    p->startColor = {1, 0, 0, 1};
    p->colorOverLifetimeEnd = {1, 1, 1, 0};
    p->bursts = {{0, 1}};
    p->Play();
    Frames(1, 0.1f);  // born at the end of this step
    Frames(5, 0.1f);  // half its life
    ASSERT_EQ(p->particleCount(), 1);
    EXPECT_NEAR(p->particles()[0].position.y, 50, 1e-3);
    EXPECT_NEAR(p->particles()[0].position.x, 0, 1e-3);

    UIMesh mesh;
    p->OnPopulateMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Size 10 grown halfway to 30: a 20-unit square around (0, 50), red at half alpha.
    EXPECT_NEAR(mesh.vertices[0].position.x, -10, 1e-3);
    EXPECT_NEAR(mesh.vertices[0].position.y, 40, 1e-3);
    EXPECT_NEAR(mesh.vertices[2].position.x, 10, 1e-3);
    EXPECT_NEAR(mesh.vertices[2].position.y, 60, 1e-3);
    EXPECT_NEAR(mesh.vertices[0].color.r, 1, 1e-5);
    EXPECT_NEAR(mesh.vertices[0].color.g, 0, 1e-5);
    EXPECT_NEAR(mesh.vertices[0].color.a, 0.5f, 1e-5);
    EXPECT_TRUE(p->mainTexture()) << "a soft dot without a sprite";
    EXPECT_FALSE(p->raycastTarget()) << "particles never catch a tap";

    // Gravity pulls towards local -y.
    auto* g = System(nullptr, "Fall");
    g->startSpeed = 0;
    g->gravity = 200;
    g->bursts = {{0, 1}};
    g->Play();
    Frames(1, 0.1f);
    Frames(10, 0.1f);
    EXPECT_LT(g->particles()[0].position.y, -90);
}

TEST_F(ParticleTest, TemplatePropertiesRoundTrip) {
    const char* tpl = R"({"name": "clickPtc", "components": [{"type": "ParticleSystem",
        "duration": 2, "looping": false, "playOnAwake": true, "startLifetime": [0.5, 1], "startSpeed": 80,
        "startSize": [10, 20], "startColor": "#ff8000", "gravity": 50, "maxParticles": 40, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 12}], "shapeAngle": 180, "shapeRadius": 5,
        "sizeOverLifetime": [1, 0], "colorOverLifetime": [[1, 1, 1, 1], [1, 1, 1, 0]], "randomSeed": 42,
        "raycastTarget": false}]})";
    GameObject* g = Template::InstantiateText(tpl, nullptr, "Effect/clickPtc");
    auto* p = g->GetComponent<ParticleSystem>();
    ASSERT_TRUE(p);
    EXPECT_FALSE(Log::HasErrors());
    EXPECT_FLOAT_EQ(p->startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(p->startColor.g, 128 / 255.0f);
    EXPECT_FALSE(p->autoRandomSeed);
    EXPECT_TRUE(p->isPlaying()) << "play on awake";
    Frames(1, 0.1f);
    EXPECT_EQ(p->particleCount(), 12);

    // A copy has the same settings, and with the fixed seed the same particles.
    GameObject* c = Instantiate(g);
    auto* q = c->GetComponent<ParticleSystem>();
    nlohmann::json a, b;
    TemplateContext ctx;
    p->WriteProperties(a, ctx);
    q->WriteProperties(b, ctx);
    EXPECT_EQ(a, b);
    Frames(1, 0.1f);
    p->Restart();
    q->Restart();
    Frames(2, 0.1f);
    ASSERT_EQ(p->particleCount(), q->particleCount());
    EXPECT_EQ(p->particles()[3].position, q->particles()[3].position);

    // Bad values are named in the log and the rest is read.
    Log::Clear();
    GameObject* bad = Template::InstantiateText(
        R"({"name": "Bad", "components": [{"type": "ParticleSystem", "startSize": "big", "startColor": "#12",
            "bursts": [{"time": 0}], "rateOverTime": 5}]})", nullptr, "Effect/bad");
    EXPECT_TRUE(Log::Contains("\"startSize\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("\"startColor\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("\"bursts\"", LogLevel::Error));
    EXPECT_FLOAT_EQ(bad->GetComponent<ParticleSystem>()->rateOverTime, 5);
}

TEST_F(ParticleTest, DrawsAmongTheUiGraphicsInHierarchyOrder) {
    SetupUi(world->engine());
    Renderer renderer(world->engine());
    GameObject* layer = world->Find("CanvasRoot/Canvas");
    ASSERT_TRUE(layer);
    auto* bg = Make("Bg", layer)->AddComponent<Image>();
    bg->SetColor({1, 0, 0, 1});
    bg->transform()->SetSizeDelta({200, 200});
    auto* fx = System(bg->gameObject(), "Fx");
    fx->startSpeed = 0;
    fx->startSize = 100;
    fx->bursts = {{0, 1}};
    // Drawn after the particles, so it covers their middle.
    auto* cover = Make("Cover", bg->gameObject())->AddComponent<Image>();
    cover->SetColor({0, 0, 1, 1});
    cover->transform()->SetSizeDelta({20, 20});
    fx->Play();
    Frames(1, 0.1f);
    ASSERT_EQ(fx->particleCount(), 1);

    TexturePtr pic = renderer.RenderSubtree(bg->gameObject(), 200, 200);
    ASSERT_TRUE(pic);
    auto px = [&](int x, int y) { return pic->pixel(x, y); };
    EXPECT_GT(px(100, 100)[2], 200) << "the later sibling covers the particle";
    EXPECT_LT(px(100, 100)[1], 50);
    EXPECT_GT(px(115, 100)[1], 150) << "the white dot over the red image";
    EXPECT_GT(px(115, 100)[0], 200);
    EXPECT_GT(px(5, 5)[0], 200) << "the image alone at its corner";
    EXPECT_LT(px(5, 5)[1], 20);
}
