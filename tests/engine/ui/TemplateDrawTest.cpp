// Widgets in templates and clones, the drawing traversal, and the script commands.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "UiWorld.h"
#include "engine/core/Paths.h"
#include "engine/core/Template.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDraw.h"

namespace engine::uitest {
namespace {

// Exercises whole UI trees: a JSON panel is instantiated and cloned, a hand-built scene is drawn,
// and script lines check texts and write files. The panel text holds several kinds of widget, with
// references between them written as paths from the panel's root. RecordingPainter takes the place
// of a real painter and turns the traversal's calls into strings, so the drawing order can be
// compared as a list. The script tests judge a run by its return value, where zero means success,
// and by the message in scriptFailure().
constexpr const char* kPanel = R"({
  "name": "Panel",
  "rect": {"sizeDelta": [600, 400]},
  "components": [{"type": "CanvasGroup", "alpha": 0.5}],
  "children": [
    {"name": "Ok", "rect": {"sizeDelta": [100, 50]},
     "components": [{"type": "Image", "color": "#FF000080"}, {"type": "Button", "targetGraphic": "Ok"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "text": "好", "fontSize": 30,
                                                     "alignment": "MiddleCenter"}]}]},
    {"name": "Volume", "components": [{"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4,
                                       "wholeNumbers": true, "fillRect": "Volume/Fill", "direction": "BottomToTop"}],
     "children": [{"name": "Fill", "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.25}]}]},
    {"name": "Group", "components": [{"type": "ToggleGroup", "allowSwitchOff": true}]},
    {"name": "Sound", "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "group": "Group"}]},
    {"name": "Broken", "components": [{"type": "Image", "sprite": "UI/no-such-sprite"}]}
  ]
})";

using TemplateWorld = UiWorld;

TEST_F(TemplateWorld, WidgetsReadTheirPropertiesAndClonesKeepTheirOwnReferences) {
    GameObject* panel = Template::InstantiateText(kPanel, canvas, "Panel/Test");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(world.LogHas("Panel/Test", LogLevel::Error));  // the missing sprite names the template
    EXPECT_TRUE(world.LogHas("UI/no-such-sprite", LogLevel::Error));

    GameObject* copy = Instantiate(panel, canvas);
    // The same checks run on the panel and on its copy, with lookups starting from that root. This
    // catches a clone whose button, slider or toggle still points into the first panel.
    for (GameObject* root : {panel, copy}) {
        auto* ok = root->Find("Ok");
        auto* button = ok->GetComponent<Button>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->targetGraphic(), ok->GetComponent<Image>());
        EXPECT_NEAR(ok->GetComponent<Image>()->color().a, 128 / 255.0f, 1e-4);
        auto* label = root->Find("Ok/Label")->GetComponent<Text>();
        EXPECT_EQ(label->text(), "好");
        EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
        auto* slider = root->Find("Volume")->GetComponent<Slider>();
        EXPECT_EQ(slider->fillRect(), root->Find("Volume/Fill")->transform());
        EXPECT_EQ(slider->direction(), Slider::Direction::BottomToTop);
        EXPECT_FLOAT_EQ(slider->value(), 4);
        auto* toggle = root->Find("Sound")->GetComponent<Toggle>();
        EXPECT_EQ(toggle->group(), root->Find("Group")->GetComponent<ToggleGroup>());
        EXPECT_TRUE(toggle->isOn());
        EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha(), 0.5f);
    }
    world.Step();
    // The slider shows its value once started: 4 of 0..10 on the fill image.
    EXPECT_FLOAT_EQ(copy->Find("Volume/Fill")->GetComponent<Image>()->fillAmount(), 0.4f);
}

// Records what the traversal asks of the painter.
struct RecordingPainter : Painter {
    std::vector<std::string> calls;
    void DrawTriangles(const Texture*, std::span<const Vertex> v, std::span<const std::uint32_t> i,
                       const MaterialParams*) override {
        // Three indices make a triangle, so a plain quad reads "tris 2". The alpha is the first
        // vertex's, cut to whole percent (0.25 gives 25), so the vertex span must not be empty.
        calls.push_back("tris " + std::to_string(i.size() / 3) + " a=" + std::to_string(int(v[0].color.a * 100)));
    }
    void DrawText(const TextLayout&, const Matrix2D&, Color) override { calls.push_back("text"); }
    void PushClipRect(const Rect& r) override {
        calls.push_back("clip " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " +
                        std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)));
    }
    void PopClipRect() override { calls.push_back("/clip"); }
    void BeginMask() override { calls.push_back("mask"); }
    // What is drawn between BeginMask and EndMask forms the shape; what follows, up to PopMask, is
    // the masked content.
    void EndMask() override { calls.push_back("/maskshape"); }
    void PopMask() override { calls.push_back("/mask"); }
    void PushAlpha(float a) override { calls.push_back("alpha " + std::to_string(int(a * 100))); }
    void PopAlpha() override { calls.push_back("/alpha"); }
};

TEST_F(TemplateWorld, DrawingWalksLayersDepthFirstWithGroupsClipsAndMasks) {
    GameObject* group = Box("Group", nullptr, {960, 540}, {400, 400});
    group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* clip = Box("Clip", group, {960, 540}, {200, 100});
    clip->AddComponent<RectMask2D>();
    auto* maskImage = ImageBox("Mask", clip, {960, 540}, {50, 50});
    // With the mask graphic off, the image is drawn once as the shape and not again as visible
    // content.
    maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    ImageBox("Inside", maskImage->gameObject(), {960, 540}, {80, 80})->SetAlpha(0.25f);
    // The tip is created before the hidden and faded boxes but belongs to another layer, which is
    // drawn after this one.
    auto* tip = ImageBox("Tip", world.Find("CanvasRoot/CanvasTips"), {100, 100}, {10, 10});
    ImageBox("Hidden", nullptr, {100, 100}, {10, 10})->gameObject()->SetActive(false);
    GameObject* faded = Box("Faded", nullptr, {100, 100}, {10, 10});
    // A group at alpha 0 drops its whole subtree: the list below has neither an alpha push for it
    // nor its child's triangles.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    ImageBox("UnderFaded", faded, {100, 100}, {10, 10});
    (void)tip;
    world.Step();

    RecordingPainter p;
    DrawUi(p);
    // The clip corner is 960 - 100, 540 - 50. The inner image shows its own 25, since the group's
    // 0.5 travels as a pushed alpha and is not multiplied into the vertices. Pushes are closed
    // innermost first.
    std::vector<std::string> want = {"alpha 50", "clip 860,490 200x100", "mask", "tris 2 a=100", "/maskshape",
                                     "tris 2 a=25", "/mask", "/clip", "/alpha", "tris 2 a=100"};
    EXPECT_EQ(p.calls, want);

    RecordingPainter sub;
    DrawSubtree(sub, clip);  // an off-screen capture of one subtree still gets the group's alpha
    EXPECT_EQ(sub.calls.front(), "alpha 50");
    // Seven calls from "clip" to "/clip", plus the alpha pair around them; the tip lies outside
    // this subtree.
    EXPECT_EQ(sub.calls.size(), 9u);
}

// shot and dump write only inside the picture folder: ".." and absolute places elsewhere are refused.
TEST_F(TemplateWorld, ScriptPicturesStayInThePictureFolder) {
    RegisterRenderScriptCommands();
    const std::string outside = world.dataDir() + "/outside.json";
    const std::pair<std::string, const char*> cases[] = {
        {"shot ../escape.png", "may not climb out"},
        {"shot /tmp/escape.png", "outside the picture folder"},
        {"dump sub/../../escape.json", "may not climb out"},
        {"dump " + outside, "outside the picture folder"},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_NE(world.RunScript(line), 0) << line;
        // The reason is checked too, as a non-zero result alone could come from an unrelated
        // failure.
        EXPECT_NE(world.scriptFailure().find(reason), std::string::npos) << line << ": " << world.scriptFailure();
    }
    // The refusal must come before the file is opened, or an empty outside.json could be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(outside));
    // A relative name lands in the picture folder, and an absolute path is accepted when it lies
    // inside that folder. The test itself does not create sub first.
    EXPECT_EQ(world.RunScript("dump tree.json\ndump " + Paths::PicturesPath() + "/sub/tree.json"), 0)
        << world.scriptFailure();
    EXPECT_TRUE(std::filesystem::exists(Paths::PicturesPath() + "/tree.json"));
    EXPECT_TRUE(std::filesystem::exists(Paths::PicturesPath() + "/sub/tree.json"));
}

TEST_F(TemplateWorld, ScriptChecksTextsAndDumpsTheTree) {
    auto* label = Box("Label", nullptr, {960, 540}, {300, 60})->AddComponent<Text>();
    label->SetText("hello world");
    std::string file = world.dataDir() + "/Pictures/tree.json";  // inside the picture folder
    EXPECT_EQ(world.RunScript("expect-text CanvasRoot/Canvas/Label \"hello world\"\ndump " + file), 0)
        << world.scriptFailure();
    EXPECT_NE(world.RunScript("expect-text CanvasRoot/Canvas/Label \"bye\""), 0);
    EXPECT_NE(world.scriptFailure().find("got \"hello world\""), std::string::npos) << world.scriptFailure();
    EXPECT_NE(world.RunScript("expect-text CanvasRoot/Canvas/Nothing x"), 0);

    std::ifstream in(file);
    // With exceptions off, a missing or malformed file gives a discarded value, which fails the
    // array check below instead of throwing.
    auto tree = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(tree.is_array());
    const nlohmann::json* found = nullptr;
    // Held in a std::function so that the lambda can call itself through its reference capture.
    // found points into tree, so tree must stay unchanged until the last check.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.value("name", "") == "Label") found = &n;
        // The key is tested first because operator[] on a const json needs it to be present.
        if (n.contains("children"))
            for (auto& c : n["children"]) walk(c);
    };
    for (auto& r : tree) walk(r);
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)["text"], "hello world");
    // Lower-left corner, then size: 960 - 150 = 810 and 540 - 30 = 510.
    EXPECT_EQ((*found)["rect"], nlohmann::json::array({810, 510, 300, 60}));
    EXPECT_EQ((*found)["active"], true);
}

TEST_F(TemplateWorld, TextPreferredSizeFollowsTheLayoutMetrics) {
    auto* t = Box("T", nullptr, {960, 540}, {100, 40})->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetText("<color=#ff0000>ab</color>cd");
    TextStyle plain;
    plain.fontSize = 20;
    // The colour tags add no width, so the marked-up text measures like the bare "abcd".
    EXPECT_FLOAT_EQ(t->preferredWidth(), PreferredTextWidth(plain, "abcd"));
    // Forty letters without a space, so the wrapping has to break inside a word.
    t->SetText(std::string(40, 'w'));
    // Wrapped at the rect's 100 units: several lines, taller than one.
    EXPECT_GT(t->preferredHeight(), PreferredTextHeight(plain, "w", 0) * 2);
}

}  // namespace
}  // namespace engine::uitest
