// Templates and Instantiate: nested trees with components and internal references, built as "<name>(Clone)"
// last child with components awake; bad parts are logged with the template path and the rest is built.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using nlohmann::json;

namespace {
// Reads and writes a single property, so a copied tree can be checked by its text.
struct Label : Component {
    std::string text;
    std::string_view TypeName() const override { return "TestLabel"; }
    void WriteProperties(json& out, const TemplateContext&) const override { out["text"] = text; }
    void ReadProperties(const json& in, TemplateContext&) override { text = in.value("text", ""); }
};

// Holds references to an object and to a component; Awake records what it saw.
struct Link : Component {
    Ref<GameObject> target;
    // A plain pointer to a component, resolved from a path just like the object reference above
    // it.
    Label* label = nullptr;
    bool awakeSawRefs = false;
    int awakes = 0;
    std::string_view TypeName() const override { return "TestLink"; }
    // Counts the calls, to catch a component woken twice or too early, and notes whether both
    // references were already filled in.
    void Awake() override {
        ++awakes;
        awakeSawRefs = target && label;
    }
    // Turns each pointer into a path, under the same keys that ReadProperties uses. Copying a tree
    // goes through this pair, so a field left out of either one would not reach the copy.
    void WriteProperties(json& out, const TemplateContext& ctx) const override {
        out["target"] = ctx.PathOf(target.get());
        out["label"] = ctx.PathOf(label);
    }
    // The members are handed over to be filled in, and that can happen after this call returns,
    // since the targets may be children not built yet. Awake is the first hook where the
    // references can be used.
    void ReadProperties(const json& in, TemplateContext& ctx) override {
        ctx.Resolve(in.value("target", ""), target);
        ctx.Resolve(in.value("label", ""), label);
    }
};

struct TemplateTest : engine::testing::TestWorldFixture {
    GameObject* canvas = nullptr;
    // Both types are registered first because templates name them as text. "Existing" gives the
    // canvas a child, so that being the last child means something.
    void SetUp() override {
        ComponentRegistry::Register<Label>("TestLabel");
        ComponentRegistry::Register<Link>("TestLink");
        canvas = world.Find("CanvasRoot/Canvas");
        GameObject::Create("Existing", canvas);
    }
};

// The root's references name objects further down in the same text, and one of them lies under an
// inactive parent.
const char* kPanel = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -50], "rotation": 0},
  "components": [{"type": "TestLink", "target": "Body/Icon", "label": "Title"}],
  "children": [
    {"name": "Title", "components": [{"type": "TestLabel", "text": "你好"}]},
    {"name": "Body", "active": false, "rect": {"anchoredPosition": [10, 20], "sizeDelta": [300, 200], "scale": [2, 2]},
     "children": [{"name": "Icon", "rect": {"pivot": [0, 1]}}]}
  ]
})";
}  // namespace

TEST_F(TemplateTest, BuildsNestedTreeAsLastCloneChildWithComponentsAwake) {
    // The last argument only labels messages; the text itself is passed in, so no file of that
    // name is needed.
    GameObject* g = Template::InstantiateText(kPanel, canvas, "Panel/TestPanel");
    ASSERT_NE(g, nullptr);
    // The suffix goes on the root alone.
    EXPECT_EQ(g->name(), "Panel(Clone)");
    EXPECT_EQ(canvas->children().back(), g);
    EXPECT_EQ(g->Find("Title")->name(), "Title");  // children keep their names
    auto* link = g->GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->awakes, 1);
    EXPECT_TRUE(link->awakeSawRefs);  // the forward references resolved before Awake
    EXPECT_EQ(link->target.get(), g->Find("Body/Icon"));
    EXPECT_EQ(link->label, g->Find("Title")->GetComponent<Label>());
    EXPECT_EQ(link->label->text, "你好");
    GameObject* body = g->Find("Body");
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->transform()->anchoredPosition(), Vector2(10, 20));
    // A scale given as two numbers leaves z at 1.
    EXPECT_EQ(body->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(body->Find("Icon")->transform()->pivot(), Vector2(0, 1));
    // The anchors stretch over the 1920 wide canvas and the size delta takes off 100, which leaves
    // 1820.
    EXPECT_EQ(g->transform()->rect().width, 1920 - 100);
    EXPECT_FALSE(Log::HasErrors());
}

TEST_F(TemplateTest, UnknownTypeAndMissingReferenceAreLoggedAndTheRestIsBuilt) {
    // Contains an unknown type, a reference to nothing and a child that is not an object, next to
    // a valid reference and a valid label that must survive them.
    const char* text = R"({"name": "Broken",
      "components": [{"type": "NoSuchWidget"}, {"type": "TestLink", "target": "Missing/Child", "label": "L"}],
      "children": [{"name": "L", "components": [{"type": "TestLabel", "text": "kept"}]}, 7]})";
    GameObject* g = Template::InstantiateText(text, canvas, "Panel/Broken");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Log::Contains("template \"Panel/Broken\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("unknown component type \"NoSuchWidget\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("reference \"Missing/Child\" not found", LogLevel::Error));
    auto* link = g->GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    // The two references are handled separately: the missing target stays empty while the label
    // beside it is resolved.
    EXPECT_FALSE(link->target);
    ASSERT_NE(link->label, nullptr);
    EXPECT_EQ(link->label->text, "kept");
}

TEST_F(TemplateTest, MalformedTextIsAnErrorNamingThePath) {
    // The first text breaks off in the middle of an object; the second is valid JSON with the
    // wrong kind of root.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"name\": ", "malformed JSON"},
        {"[1, 2]", "the root is not an object"},
    };
    for (auto [text, message] : cases) {
        // Without this, the messages of the first case could satisfy the checks of the second.
        Log::Clear();
        EXPECT_EQ(Template::InstantiateText(text, canvas, "Panel/Bad"), nullptr) << text;
        EXPECT_TRUE(Log::Contains("template \"Panel/Bad\"", LogLevel::Error)) << text;
        EXPECT_TRUE(Log::Contains(message, LogLevel::Error)) << text;
    }
}

TEST_F(TemplateTest, InstantiateCopiesThroughPropertiesAndRemapsInternalReferences) {
    GameObject* original = Template::InstantiateText(kPanel, canvas, "Panel/TestPanel");
    GameObject* outside = world.Find("CanvasRoot/Canvas/Existing");
    // Same-named siblings and a reference leaving the tree.
    GameObject::Create("Title", original);
    // The root's children are now Title, Body, Title, Title. This label sits on the last of them,
    // so its path needs an index to tell it from the other two.
    auto* second = GameObject::Create("Title", original)->AddComponent<Label>();
    // Body is inactive, so this component does not wake, and its fields are set by hand instead of
    // from a template.
    auto* extra = original->Find("Body")->AddComponent<Link>();
    extra->target = outside;
    extra->label = second;
    second->text = "second";

    GameObject* clone = Instantiate(original, canvas);
    ASSERT_NE(clone, nullptr);
    // The original was itself built from a template and already carries one suffix, so the copy
    // gets a second.
    EXPECT_EQ(clone->name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(canvas->children().back(), clone);
    auto* link = clone->GetComponent<Link>();
    EXPECT_EQ(link->target.get(), clone->Find("Body/Icon"));  // remapped into the copy
    EXPECT_EQ(link->label, clone->Find("Title")->GetComponent<Label>());
    // Guards against a copy that still points into the original tree, which would look right until
    // one of the two was changed or destroyed.
    EXPECT_NE(link->label, original->GetComponent<Link>()->label);
    EXPECT_TRUE(link->awakeSawRefs);
    auto* cextra = clone->Find("Body")->GetComponent<Link>();
    ASSERT_NE(cextra, nullptr);
    EXPECT_EQ(cextra->awakes, 0);                 // under an inactive object: not awake yet
    EXPECT_EQ(cextra->target.get(), outside);     // references leaving the tree stay on their object
    ASSERT_NE(cextra->label, nullptr);
    EXPECT_EQ(cextra->label->text, "second");     // "Title[2]": the third same-named sibling
    // Index 3 is the last of Title, Body, Title, Title, so the path led to the matching sibling
    // and not to the first one of that name.
    EXPECT_EQ(cextra->label->gameObject()->GetSiblingIndex(), 3);
    EXPECT_FALSE(clone->Find("Body")->activeSelf());
    EXPECT_EQ(clone->transform()->sizeDelta(), original->transform()->sizeDelta());
    EXPECT_FALSE(Log::HasErrors());

    // Under no parent the copy is the last scene root.
    GameObject* top = Instantiate(original->Find("Title"));
    EXPECT_EQ(world.scene().roots().back(), top);
    EXPECT_EQ(top->name(), "Title(Clone)");
}

TEST_F(TemplateTest, AddComponentByNameUsesTheRegistry) {
    GameObject* g = GameObject::Create("G", canvas);
    // The call returns a general component, so the cast is what proves that the registered type
    // was made.
    EXPECT_NE(dynamic_cast<Label*>(g->AddComponentByName("TestLabel")), nullptr);
    // An unregistered name gives null and an error that names it.
    EXPECT_EQ(g->AddComponentByName("Nope"), nullptr);
    EXPECT_TRUE(Log::Contains("unknown component type \"Nope\"", LogLevel::Error));
}
