/*
 * Registers what the game needs to start and turns a scene template into live top-level objects.
 * Registration files the start class and the title panel under fixed names. Loading checks the
 * template's shape before it builds anything, builds the children in order, then looks for
 * CanvasRoot in the current scene and starts the music if the sound switch allows it.
 */
#include "state/start/StartScene.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/media/AudioSource.h"
#include "framework/feedback/CommonObject.h"
#include "framework/launcher/IGame.h"
#include "framework/panels/PanelTypes.h"
#include "state/GameData.h"
#include "state/start/GameInit.h"
#include "state/start/StartPanel.h"

void RegisterGameStart() {
    bool listed = false;
    // The list is searched by name first, so a second call adds no second GameInit entry; the
    // panel type is registered on each call without such a check.
    for (auto& entry : Zelt::GameStartClasses::List()) listed = listed || entry.name == "GameInit";
    if (!listed) Zelt::GameStartClasses::Register<GameInit>("GameInit");
    Zelt::PanelTypes::Register<StartPanel>("StartPanel");
}

engine::GameObject* LoadStartScene(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TemplateAsset>(path);
    if (!asset) {
        engine::Log::Error("start scene: no scene template at \"" + path + "\"");
        return nullptr;
    }
    const nlohmann::json& tree = asset->tree();
    auto children = tree.find("children");
    if (children == tree.end() || !children->is_array() || children->empty()) {
        engine::Log::Error("start scene: \"" + path + "\" lists no top-level objects under \"children\"");
        return nullptr;
    }
    for (const auto& child : *children) {
        engine::TemplateContext ctx{path};
        engine::Template::Build(child, nullptr, ctx, false);
    }
    engine::Scene* scene = engine::CurrentScene();
    // The lookup runs after the build, so a null result for a missing CanvasRoot still leaves the
    // built children in the scene.
    engine::GameObject* canvasRoot = scene ? scene->FindRoot("CanvasRoot") : nullptr;
    if (!canvasRoot) engine::Log::Error("start scene: \"" + path + "\" has no top-level \"CanvasRoot\"");
    // The music source is set not to play on waking, so a player who switched sound off hears nothing.
    if (Zelt::CommonObject* common = Zelt::CommonObject::_instance.get())
        if (engine::AudioSource* music = common->bg.get(); music && GameData::Instance().SoundState()) music->Play();
    return canvasRoot;
}
