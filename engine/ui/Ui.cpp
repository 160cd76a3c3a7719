/*
 * Connects the widgets to the rest of the engine. SetupUi is the startup step: it registers the
 * component types, installs the coordinate, layout and drawing callbacks, and makes sure the
 * canvas root and event system exist. After that the engine calls back: a frame hook settles
 * layout, and the renderer calls DrawUi or DrawSubtree. Two script commands save the object tree
 * as JSON and compare one object's text with an expected string.
 */
#include "engine/ui/Ui.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Engine.h"
#include "engine/time/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Effects.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDraw.h"

namespace engine {

void RegisterUiComponents() {
    // The flag is set before registering, so a repeat call returns at once and SetupUi can call
    // this whether or not it has run before.
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<MeshGraphic>("MeshGraphic");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Mask>("Mask");
}

GameObject* SetupUi(Engine& engine) {
    RegisterUiComponents();
    // World (canvas) units are screen pixels over the canvas scale factor.
    SetWorldScreenConversion(
        [](Vector2 w) { return w * CanvasScaleFactor(); },
        [](Vector2 s) {
            // With a factor of 2, world (100, 50) is screen (200, 100), and this divides it back.
            // A factor of zero or less returns the point unchanged instead of dividing by it.
            float f = CanvasScaleFactor();
            return f > 0 ? s / f : s;
        });
    // RectTransform reaches the layout code through this callback, so a forced update rebuilds
    // that rect at once instead of waiting for the frame hook below.
    RectTransform::SetForceUpdateHandler([](RectTransform* r) { LayoutRebuilder::ForceRebuildLayoutImmediate(r); });
    GameObject* root = SetupCanvasRoot();
    Scene& scene = engine.scene();
    // An "EventSystem" root already in the scene is reused, and the component is added only when
    // it lacks one.
    GameObject* es = scene.FindRoot("EventSystem");
    if (!es) es = GameObject::Create("EventSystem");
    if (!es->GetComponent<EventSystem>()) es->AddComponent<EventSystem>();
    // Layout settles after the frame's updates, before the picture is drawn.
    engine.AddHook(Phase::Animation, [](float) { LayoutRebuilder::UpdateLayoutIfNeeded(); });
    // Both drawing functions update pending layout themselves, so a picture drawn outside the
    // normal frame order still uses settled rects.
    Renderer::SetSceneDrawer([](Painter& p) { DrawUi(p); });
    Renderer::SetSubtreeDrawer([](Painter& p, const GameObject* g) { DrawSubtree(p, g); });
    RegisterUiScriptCommands();
    return root;
}

// --- Script commands ---
namespace {
// Describes one object and recurses into its children, inactive ones included. The keys "text",
// "input", "sprite" and "children" are written only when the object has them, so a reader of the
// file must allow for their absence.
nlohmann::json DumpObject(const GameObject* g) {
    nlohmann::json j;
    j["name"] = g->name();
    j["active"] = g->activeSelf();
    j["activeInHierarchy"] = g->activeInHierarchy();
    // These bounds are in world (canvas) units, not screen pixels. At a scale factor of 2, a width
    // of 100 here covers 200 pixels.
    Rect b = RectTransformUtility::WorldBounds(g->transform());
    j["rect"] = {b.x, b.y, b.width, b.height};
    if (auto* t = g->GetComponent<Text>()) j["text"] = t->text();
    if (auto* f = g->GetComponent<InputField>()) j["input"] = f->text();
    if (auto* img = g->GetComponent<Image>(); img && img->sprite()) j["sprite"] = img->sprite()->name;
    if (!g->children().empty()) {
        auto& kids = j["children"] = nlohmann::json::array();
        for (auto* c : g->children()) kids.push_back(DumpObject(c));
    }
    return j;
}

}  // namespace

void RegisterUiScriptCommands() {
    ScriptCommands::Register("dump", [](ScriptRunner& run, const ScriptLine& line) {
        if (line.args.size() != 1) return run.Fail("dump: expected FILE.json");
        // The top level is an array because a scene can have several root objects; an empty scene
        // gives an empty array.
        nlohmann::json tree = nlohmann::json::array();
        for (auto* r : run.engine().scene().roots()) tree.push_back(DumpObject(r));
        std::string text = tree.dump(2);
        std::string path, why;
        // Nothing is written unless the file name is accepted, and the reason for a refusal goes
        // into the failure message.
        if (!ScriptOutputPath(line.args[0], path, why)) return run.Fail("dump: " + why);
        if (!WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end())))
            return run.Fail("dump: cannot write " + path);
        Log::Info("dump: " + path);
    });
    ScriptCommands::Register("expect-text", [](ScriptRunner& run, const ScriptLine& line) {
        auto words = SplitScriptWords(line.rest);
        if (words.size() < 2) return run.Fail("expect-text: expected PATH TEXT");
        std::string expected = words[1];
        // The words after the path are joined with single spaces, so the words "Menu/Title", "New"
        // and "Game" look for "New Game" at Menu/Title.
        for (std::size_t i = 2; i < words.size(); ++i) expected += " " + words[i];
        GameObject* g = run.engine().scene().FindPath(words[0]);
        if (!g) return run.Fail("expect-text: no object at " + words[0]);
        std::string actual;
        // Text is tried first, so an object with both components is judged by its Text. The
        // comparison below is exact, including case.
        if (auto* t = g->GetComponent<Text>()) actual = t->text();
        else if (auto* f = g->GetComponent<InputField>()) actual = f->text();
        else return run.Fail("expect-text: no text at " + words[0]);
        if (actual != expected)
            run.Fail("expect-text " + words[0] + ": expected \"" + expected + "\", got \"" + actual + "\"");
    });
}

}  // namespace engine
