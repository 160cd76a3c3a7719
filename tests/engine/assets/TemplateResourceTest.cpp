// Templates loaded as resources and built through the frame loop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AssetTestSupport.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Template.h"
#include "engine/time/Engine.h"

using namespace engine;
using namespace assets_test;

namespace {

// Records what the builder did to it.
class Probe : public Component {
public:
    std::string_view TypeName() const override { return "AssetsTestProbe"; }
    void ReadProperties(const nlohmann::json& in, TemplateContext& ctx) override {
        if (in.contains("target")) ctx.Resolve(in["target"].get<std::string>(), target);
    }
    void Awake() override { awoke = true; }
    void Start() override { ++starts; }
    Ref<GameObject> target;
    bool awoke = false;
    int starts = 0;
};

class TemplateResourceTest : public ::testing::Test {
protected:
    // Log, the content path, the component registry and the resource cache are reached statically
    // and outlive a single test, so each is put in a known state here. The cache is emptied after
    // the path changes, so the loads below read from the fixture folder and not from an asset
    // another test left behind.
    void SetUp() override {
        Log::Clear();
        Paths::SetContentPath(FixturePath("content"));
        ComponentRegistry::Register<Probe>("AssetsTestProbe");
        Resources::UnloadAll();
    }
    // Drops the fixture's assets before the default paths return, so a later test cannot be served
    // from this content folder.
    void TearDown() override {
        Resources::UnloadAll();
        Paths::ResetToDefaults();
    }
    Engine engine;
};

TEST_F(TemplateResourceTest, LoadedTemplateBuildsUnderAParentAsTheLastChild) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject::Create("Existing", parent);
    auto asset = Resources::Load<TemplateAsset>("Panel/Sample");
    ASSERT_TRUE(asset);
    EXPECT_EQ(Resources::Load<TemplateAsset>("Panel/Sample"), asset);  // parsed once, shared

    GameObject* a = Instantiate(*asset, parent);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "Sample(Clone)");
    ASSERT_EQ(parent->childCount(), 2);
    // "Existing" holds index 0, so index 1 shows that the copy was appended.
    EXPECT_EQ(parent->GetChild(1), a);
    auto* probe = a->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->awoke);  // awake before Instantiate returns
    EXPECT_EQ(probe->target.get(), a->Find("Frame/Icon"));
    // Icon is inactive, yet both the path lookup and the stored reference reach it.
    EXPECT_FALSE(a->Find("Frame/Icon")->activeSelf());
    EXPECT_TRUE(a->Find("Label"));

    // A second copy is its own tree; Start runs on the next frame.
    GameObject* b = asset->Instantiate(parent);
    // The same path in the template resolves inside b's own tree, not to the Icon that belongs to
    // a.
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), b->Find("Frame/Icon"));
    engine.Tick(1.0f / 60);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(b->GetComponent<Probe>()->starts, 1);
    EXPECT_FALSE(Log::HasErrors());
}

TEST_F(TemplateResourceTest, UnknownComponentIsLoggedWithThePathAndTheRestIsBuilt) {
    auto asset = Resources::Load<TemplateAsset>("Panel/Unknown");
    ASSERT_TRUE(asset);
    GameObject* g = asset->Instantiate();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->Find("Kept"));
    EXPECT_TRUE(Log::Contains("Panel/Unknown", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("NoSuchComponent", LogLevel::Error));
}

TEST_F(TemplateResourceTest, MalformedOrMissingTemplatesGiveNull) {
    for (const char* path : {"Panel/Broken", "Panel/NotObject"}) {
        SCOPED_TRACE(path);
        // Cleared for each path, so the error found below must come from this load and not from
        // the previous one.
        Log::Clear();
        EXPECT_FALSE(Resources::Load<TemplateAsset>(path));
        EXPECT_TRUE(Log::Contains(path, LogLevel::Error));
    }
    Log::Clear();
    // A file that is not there gives null without logging an error, unlike one that exists but
    // cannot be parsed.
    EXPECT_FALSE(Resources::Load<TemplateAsset>("Panel/Nothing"));
    EXPECT_FALSE(Log::HasErrors());
}

}  // namespace
