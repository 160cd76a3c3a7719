// A small canvas of real widgets drawn through the frame loop and compared with a reviewed reference.
#include <gtest/gtest.h>

#include <filesystem>

#include "../Golden.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/assets/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "support/Repaint.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Calls fn once per texel, row by row, with a pointer to its four bytes in red, green, blue, alpha
// order. The painters below set all four, so no texel depends on what Create leaves in it.
TexturePtr Paint(int w, int h, auto&& fn) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) fn(x, y, t->pixel(x, y));
    return t;
}

// A rounded panel with a dark rim: what sliced images stretch.
SpritePtr PanelSprite() {
    // d is the distance from the inner square 8..24, so it is 0 inside and the corners come out
    // round with radius 8. The rim starts at d > 5 and alpha falls to 0 between 7 and 8: the first
    // texel of a middle row has d = 7.5 and is half transparent.
    auto t = Paint(32, 32, [](int x, int y, std::uint8_t* p) {
        float dx = std::max(std::abs(x + 0.5f - 16) - 8, 0.0f), dy = std::max(std::abs(y + 0.5f - 16) - 8, 0.0f);
        float d = std::sqrt(dx * dx + dy * dy);
        bool rim = d > 5;
        p[0] = rim ? 60 : 250;
        p[1] = rim ? 40 : 230;
        p[2] = rim ? 120 : 200;
        p[3] = std::uint8_t(std::clamp(8 - d, 0.0f, 1.0f) * 255);
    });
    auto s = Sprite::Create(t, "panel");
    // A border of 12 holds the whole 8-texel curve. The strip 12..20 left between the borders has
    // the same colours all along each edge, so stretching it shows no distortion.
    s->border = SpriteBorder{12, 12, 12, 12};
    return s;
}

// The radius swings between 6 and 22 around the centre, giving five points, one of them towards +x
// and none towards -x. Green grows from 120 in row 0 to 214 in row 47, so a turned, mirrored or
// upside-down star looks different.
SpritePtr StarSprite() {
    auto t = Paint(48, 48, [](int x, int y, std::uint8_t* p) {
        float dx = x + 0.5f - 24, dy = y + 0.5f - 24;
        float a = std::atan2(dy, dx), r = std::sqrt(dx * dx + dy * dy);
        float edge = 14 + 8 * std::cos(5 * a);
        p[0] = 255;
        p[1] = std::uint8_t(120 + y * 2);
        p[2] = 40;
        p[3] = std::uint8_t(std::clamp(edge - r, 0.0f, 1.0f) * 255);
    });
    return Sprite::Create(t, "star");
}

SpritePtr StripeSprite() {
    auto t = Paint(64, 64, [](int x, int y, std::uint8_t* p) {
        // Diagonal bands of equal x + y, 8 wide: (0, 0) is in the first colour, while (8, 0) and
        // (4, 4) both give 1 and fall in the second. Mirroring makes the bands lean the other way.
        bool a = ((x + y) / 8) % 2 == 0;
        p[0] = a ? 40 : 230;
        p[1] = a ? 180 : 90;
        p[2] = a ? 220 : 60;
        p[3] = 255;
    });
    return Sprite::Create(t, "stripes");
}

// White everywhere, with only alpha drawing the shape: full up to radius 30, gone at 31, one texel
// of soft edge between.
SpritePtr DiscSprite() {
    auto t = Paint(64, 64, [](int x, int y, std::uint8_t* p) {
        float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
        p[0] = p[1] = p[2] = 255;
        p[3] = std::uint8_t(std::clamp(31 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255);
    });
    return Sprite::Create(t, "disc");
}

// Widgets are placed in units of the 1920x1080 canvas with y upwards, while the picture is
// 640x360, so three units make one pixel. Each test creates its own Renderer on this world.
class CanvasPicture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(640, 360);  // a third of the reference canvas
        SetupUi(world.engine());
        canvas = world.Find("CanvasRoot/Canvas");
    }
    // The screen size is static and outlives the fixture, so it must not stay at 640x360 for tests
    // that run later.
    void TearDown() override { Screen::SetSize(1920, 1080); }

    // The centre is a position on the canvas, not an offset from the parent: a child given its
    // parent's centre lies right on top of it. A null parent means the canvas itself.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* g = GameObject::Create(name, parent ? parent : canvas);
        g->transform()->SetSizeDelta(size);
        g->transform()->SetPosition({centre.x, centre.y, 0});
        return g;
    }
    // The sprite may be null, as for the background, which has just a colour.
    Image* ImageBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size, SpritePtr sprite) {
        Image* img = Box(name, parent, centre, size)->AddComponent<Image>();
        img->SetSprite(std::move(sprite));
        return img;
    }

    // The reviewed scene: every kind of widget the reference shows.
        void BuildWidgets() {
        auto panel = PanelSprite(), star = StarSprite(), stripes = StripeSprite(), disc = DiscSprite();

        // Created first, so it is the first sibling and lies under everything added after it.
        Image* bg = ImageBox("Background", nullptr, {960, 540}, {1920, 1080}, nullptr);
        bg->SetColor(Color{0.16f, 0.2f, 0.3f, 1});

        // Top row: tinted, sliced, radial fill, horizontal fill, turned and mirrored.
        ImageBox("Tinted", nullptr, {180, 860}, {220, 220}, star)->SetColor(Color{0.5f, 1, 0.6f, 1});
        Image* sliced = ImageBox("Sliced", nullptr, {560, 860}, {420, 200}, panel);
        sliced->SetType(Image::Type::Sliced);
        Image* radial = ImageBox("Radial", nullptr, {930, 860}, {220, 220}, stripes);
        radial->SetType(Image::Type::Filled);
        radial->SetFillMethod(Image::FillMethod::Radial360);
        // 0.7 of a full turn is 252 degrees, not a multiple of 90, so one of the two cut edges
        // runs at a slant.
        radial->SetFillAmount(0.7f);
        Image* bar = ImageBox("Bar", nullptr, {1230, 860}, {300, 80}, stripes);
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        // 0.6 of 300 units leaves 180, which is 60 pixels in the picture.
        bar->SetFillAmount(0.6f);
        Image* turned = ImageBox("Turned", nullptr, {1520, 860}, {180, 180}, star);
        turned->transform()->SetLocalRotation(30);
        Image* mirrored = ImageBox("Mirrored", nullptr, {1760, 860}, {200, 200}, stripes);
        mirrored->transform()->SetLocalScale({-1, 1, 1});
        mirrored->SetColor(Color{1, 0.8f, 0.8f, 1});

        // Middle: a group at half alpha, a rect mask and a stencil mask.
        GameObject* group = Box("Group", nullptr, {300, 480}, {440, 300});
        // Set on the parent alone. The star lies over the panel, so the picture also records how
        // the half alpha combines where two children overlap.
        group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        ImageBox("Panel", group, {300, 480}, {440, 300}, panel)->SetType(Image::Type::Sliced);
        ImageBox("Star", group, {300, 480}, {200, 200}, star);

        GameObject* clip = Box("Clip", nullptr, {860, 480}, {360, 240});
        clip->AddComponent<RectMask2D>();
        // The clip spans x 680..1040 and y 360..600. This image spans 780..1180 and 340..740 and
        // is cut at the right, top and bottom; the grey star, at 660..860 and 320..520, is cut at
        // the left and bottom.
        ImageBox("Big", clip, {980, 540}, {400, 400}, stripes);
        Image* grey = ImageBox("Grey", clip, {760, 420}, {200, 200}, star);
        auto gray = std::make_shared<Material>();
        // Nothing but the name is set on the material, so the name is what asks for grey drawing.
        gray->name = "UIGray";
        grey->SetMaterial(gray);

        Image* hole = ImageBox("Hole", nullptr, {1450, 480}, {300, 300}, disc);
        // The disc still cuts its child but is not painted itself. The child covers the disc's
        // whole box, so stripes fill the entire circle.
        hole->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
        ImageBox("Inside", hole->gameObject(), {1500, 430}, {420, 420}, stripes);

        // Bottom: English and Chinese text with an outline.
        GameObject* label = Box("Label", nullptr, {960, 160}, {1700, 200});
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(72);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetText("Dress up! <color=#ffd040>换装游戏</color>");
        Outline* outline = label->AddComponent<Outline>();
        outline->SetEffectColor(Color{0, 0, 0, 1});
        // Three units are a single pixel at this screen size.
        outline->SetEffectDistance({3, -3});
    }

    engine::testing::TestWorld world;
    GameObject* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasPicture, WidgetsDrawAsTheReviewedReference) {
    Renderer renderer(world.engine());
    BuildWidgets();
    TexturePtr picture;
    // The request only leaves a callback; the picture arrives during the next Step. The callback
    // writes to a local by reference, so that local has to live until then.
    renderer.RequestCapture([&](TexturePtr t) { picture = t; });
    world.Step();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 640);
    EXPECT_TRUE(golden::Matches(*picture, "canvas_widgets"));
}

TEST_F(CanvasPicture, SpritesShowUprightAndTheScriptShotIsTheCapturedPicture) {
    Renderer renderer(world.engine());
    // Top texel row red, bottom row blue: drawn upright, red is on top.
    auto t = Texture::Create(1, 2);
    t->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    ImageBox("Flag", nullptr, {960, 540}, {1920, 1080}, Sprite::Create(t, "flag"));
    TexturePtr capture;
    renderer.RequestCapture([&](TexturePtr p) { capture = p; });
    world.Step();
    ASSERT_TRUE(capture);
    // Each texel row covers 180 screen rows, with centres at 90 and 270. Rows 10 and 350 lie
    // outside that span, away from any blend between the two colours.
    EXPECT_EQ(capture->pixel(320, 10)[0], 255);   // near the top row
    EXPECT_EQ(capture->pixel(320, 350)[2], 255);  // near the bottom row

    namespace fs = std::filesystem;
    fs::path dir = fs::path(Paths::PicturesPath()) / "canvas";
    ASSERT_EQ(world.RunScript("shot " + (dir / "same.png").string() + "\n"), 0) << world.scriptFailure();
    TexturePtr shot = LoadPngFile((dir / "same.png").string());
    ASSERT_TRUE(shot);
    // PNG keeps every byte, so the file read back can be compared exactly. Nothing in the scene
    // changes between the capture and the script's shot.
    EXPECT_EQ(shot->rgba, capture->rgba);
    fs::remove_all(dir);
}

// The screen repainted only where a frame changed equals the whole frame, byte for byte, whatever changes:
// colours, alphas, fills, text, moves, turns, scales, objects shown and hidden, and the drawing order.
TEST_F(CanvasPicture, RepaintsOfWhatChangedEqualWholeFrames) {
    Renderer renderer(world.engine());
    renderer.SetPresenting(true);
    BuildWidgets();
    std::vector<GameObject*> objects;
    // Collects depth first and leaves out the canvas itself, so no change can hide or move the
    // whole scene. A std::function is needed because the lambda calls itself. The pointers stay
    // good through the test, as the changes below reorder and hide objects but destroy none.
    std::function<void(GameObject*)> collect = [&](GameObject* g) {
        for (GameObject* c : g->children()) {
            objects.push_back(c);
            collect(c);
        }
    };
    collect(canvas);
    // BuildWidgets alone adds 16. The check also protects pick, whose upper bound size() - 1 would
    // wrap round on an empty list.
    ASSERT_GT(objects.size(), 10u);
    const std::int64_t screen = 640 * 360;
    int partial = 0, frames = 0;
    // The scene is not rebuilt between seeds: each run goes on from the state the last one left,
    // 120 frames in all.
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        auto pick = [&] { return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)]; };
        auto real = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
        for (int f = 0; f < 40; ++f, ++frames) {
            const int changes = std::uniform_int_distribution<int>(0, 2)(rng);
            for (int c = 0; c < changes; ++c) {
                GameObject* g = pick();
                RectTransform* t = g->transform();
                switch (std::uniform_int_distribution<int>(0, 8)(rng)) {
                case 0:
                    // Group and Clip are plain boxes without a graphic, so a change may find
                    // nothing to act on.
                    if (auto* gr = g->GetComponent<Graphic>())
                        gr->SetColor(Color{real(0, 1), real(0, 1), real(0, 1), real(0.2f, 1)});
                    break;
                case 1: {
                    Vector3 p = t->position();
                    t->SetPosition({p.x + real(-30, 30), p.y + real(-30, 30), 0});
                    break;
                }
                case 2: t->SetLocalRotation(real(-40, 40)); break;
                // The factors stay between 0.6 and 1.3, so nothing shrinks to zero size; about one
                // in five is mirrored.
                case 3: t->SetLocalScale({real(0.6f, 1.3f) * (real(0, 1) < 0.2f ? -1.0f : 1.0f), real(0.6f, 1.3f), 1}); break;
                // This flips the object's own flag, so under a hidden parent it changes nothing on
                // screen.
                case 4: g->SetActive(!g->activeSelf()); break;
                // Order changes among siblings only. The background sent last can cover all the
                // other widgets, a small change with a large effect.
                case 5: real(0, 1) < 0.5f ? g->SetAsFirstSibling() : g->SetAsLastSibling(); break;
                case 6:
                    if (auto* group = g->GetComponent<CanvasGroup>()) group->SetAlpha(real(0, 1));
                    else if (auto* img = g->GetComponent<Image>()) img->SetFillAmount(real(0, 1));
                    break;
                case 7:
                    if (auto* text = g->GetComponent<Text>()) text->SetText(real(0, 1) < 0.5f ? "换装 Go!" : "Dress up!");
                    break;
                default: break;  // a frame with nothing new
                }
            }
            world.Step();
            TexturePtr shown = renderer.ReadScreen();
            // Read before RenderScene draws the scene again, so the count belongs to this step.
            // Fewer than 230400 pixels is partial, including none at all.
            if (renderer.lastRepaintedPixels() < screen) ++partial;
            TexturePtr whole = renderer.RenderScene(640, 360);
            ASSERT_TRUE(shown && whole);
            // An empty string means the pictures are equal. The seed and frame in the message tell
            // which sequence of changes to replay.
            ASSERT_EQ(engine::testing::FirstDifference(*shown, *whole), "") << "seed " << seed << " frame " << f;
        }
    }
    // Most frames change little: the partial path is what ran.
    EXPECT_GT(partial, frames / 2);
}
