#pragma once
// A headless stage for the scene elements: the shipped content pack (element templates, generated item
// bundles), the bundle loader, the launcher on "CanvasRoot", a stage layer "Layer" under the canvas, and fresh
// game singletons. Gestures go through the input queue and the frame loop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "character/SpineManager.h"
#include "engine/Registry.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/launcher/IGame.h"
#include "framework/loader/AssetBundleLoader.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "hub/ItemScale.h"
#include "hub/MakerData.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/records/SavedRecords.h"
#include "support/TestWorld.h"

namespace hubtest {

struct NoGame : Zelt::IGame {
    void InitGame() override {}
};

class HubWorld : public ::testing::Test {
protected:
    HubWorld() {
        Zelt::GameStartClasses::Clear();
        Zelt::GameStartClasses::Register<NoGame>("GameInit");
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        RegisterHubComponents();
        RegisterSavedRecordClasses();
        engine::SetupUi(world.engine());
        world.Find("CanvasRoot")->AddComponent<Zelt::GameLanuch>();
        world.Step(2);
        Zelt::LoaderManager::Instance().loader = std::make_unique<Zelt::AssetBundleLoader>();
        MakerCommonData::Instance().LoadAllTables();
        MakerCommonData::Instance().LoadSpineDressJson();
        layer = engine::GameObject::Create("Layer", world.Find("CanvasRoot/Canvas"));
        layer->transform()->SetAnchorMin({0, 0});
        layer->transform()->SetAnchorMax({1, 1});
        layer->transform()->SetSizeDelta({0, 0});
    }

    // An element from a shipped template with the picture of a catalogue item, at `pos` on the layer.
    RoomMoveItem* Make(const std::string& templ, RoomMoveType type, int id, engine::Vector2 pos = {0, 0}) {
        auto tpl = Zelt::LoaderManager::Instance().loader->LoadPrefab(templ);
        EXPECT_TRUE(tpl) << templ;
        if (!tpl) return nullptr;
        engine::GameObject* go = tpl->Instantiate(layer);
        auto* e = go->GetComponent<RoomMoveItem>();
        e->moveType = type;
        e->SaveDataID = id;
        if (type != RoomMoveType::Role)
            e->SetSprite(Zelt::LoaderManager::Instance().loader->GetABAsset<engine::Sprite>(std::to_string(id)));
        e->transform()->SetAnchoredPosition(pos);
        world.Step();
        return e;
    }
    RoomMoveItem* Decoration(engine::Vector2 pos = {0, 0}) { return Make("prefabs/RoomMoveItem", RoomMoveType::Decorate, 30001, pos); }

    static engine::Vector2 ScreenOf(const engine::GameObject* g) {
        return engine::RectTransformUtility::WorldToScreenPoint(g->transform()->position());
    }
    void Down(engine::Vector2 s) {
        engine::Input::PushPointerDown(s);
        world.Step();
    }
    void MoveTo(engine::Vector2 s) {
        engine::Input::PushPointerMove(s);
        world.Step();
    }
    void Up(engine::Vector2 s) {
        engine::Input::PushPointerUp(s);
        world.Step();
    }
    void Tap(engine::Vector2 s) {
        Down(s);
        Up(s);
    }
    // Presses at `from`, moves by `by` in `steps` even steps, releases there.
    void Drag(engine::Vector2 from, engine::Vector2 by, int steps = 5) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo({from.x + by.x * i / steps, from.y + by.y * i / steps});
        Up({from.x + by.x, from.y + by.y});
    }

    engine::testing::TestWorld world;
    engine::GameObject* layer = nullptr;
};

}  // namespace hubtest
