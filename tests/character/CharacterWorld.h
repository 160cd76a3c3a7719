#pragma once
// A headless world for the character: the shipped content pack (tables, generated attachment lists and
// skeleton bundles), the launcher booted on "CanvasRoot" (the clash routines' host), the bundle loader
// installed behind a counter of skeleton requests, and fresh game singletons.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "character/SpineItem.h"
#include "engine/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/launcher/IGame.h"
#include "framework/loader/AssetBundleLoader.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "character/SpineManager.h"
#include "support/TestWorld.h"

namespace chartest {

// The bundle loader, counting the skeleton requests it gets per bundle.
class CountingLoader : public Zelt::ILoader {
public:
    engine::Routine Init() override { return inner.Init(); }
    std::shared_ptr<engine::TemplateAsset> LoadPrefab(const std::string& path) override { return inner.LoadPrefab(path); }
    void UnloadUnUsedAtlas(bool all) override { inner.UnloadUnUsedAtlas(all); }
    engine::AssetBundlePtr OpenBundle(const std::string& name) override { return inner.OpenBundle(name); }
    std::shared_ptr<const engine::SkeletonData> SkeletonOf(const std::string& bundle, const std::string& asset) override {
        ++skeletonRequests[bundle];
        return inner.SkeletonOf(bundle, asset);
    }
    std::map<std::string, int> skeletonRequests;
    Zelt::AssetBundleLoader inner;
};

struct NoGame : Zelt::IGame {
    void InitGame() override {}
};

class CharacterWorld : public ::testing::Test {
protected:
    CharacterWorld() {
        Zelt::GameStartClasses::Clear();
        Zelt::GameStartClasses::Register<NoGame>("GameInit");
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        engine::SetupUi(world.engine());
        launcher = world.Find("CanvasRoot")->AddComponent<Zelt::GameLanuch>();
        world.Step(2);  // the launcher's start routine
        auto counting = std::make_unique<CountingLoader>();
        loader = counting.get();
        Zelt::LoaderManager::Instance().loader = std::move(counting);
        MakerCommonData::Instance().LoadAllTables();
        MakerCommonData::Instance().LoadSpineDressJson();
        stage = engine::GameObject::Create("Stage", world.Find("CanvasRoot/Canvas"));
    }

    std::shared_ptr<SpineItem> Role(bool playIdle = false) {
        return std::make_shared<SpineItem>("10001", stage, playIdle);
    }
    static engine::Slot* SlotOf(SpineItem& role, const char* name) { return role._Skeleton->FindSlot(name); }
    static bool Holds(SpineItem& role, const char* name) {
        engine::Slot* s = SlotOf(role, name);
        return s && s->attachment();
    }
    // The attachment the item's own skin holds for the slot (what wearing it puts there).
    static engine::AttachmentPtr ItemAttachment(const std::string& id, const std::string& slot) {
        auto data = SpineManager::Instance().skeletonDict.at(id);
        return data->defaultSkin()->GetAttachment(data->FindSlotIndex(slot), slot + "_" + id);
    }

    engine::testing::TestWorld world;
    Zelt::GameLanuch* launcher = nullptr;
    CountingLoader* loader = nullptr;
    engine::GameObject* stage = nullptr;
};

}  // namespace chartest
