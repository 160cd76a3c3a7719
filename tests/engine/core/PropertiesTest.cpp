// Property lists: one list per component, walked by template reading, writing and cloning. A subclass's list
// starts with its base's entries; enumerations go by the names given once for them; references resolve once
// the tree exists and are written only when set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/Template.h"
#include "support/TestWorld.h"

using namespace engine;
using nlohmann::json;

namespace {
// The order fixes both the numeric values and the pairing with the names given below, so Happy is
// 1.
enum class Mood { Calm, Happy, Cross };
struct Face {
    float size = 1;
    Mood mood = Mood::Calm;
};
}  // namespace

template <>
struct engine::EnumNames<Mood> {
    // Names are matched by position, so this array must follow the order of the enumerators and
    // change together with them.
    static constexpr std::array names{"Calm", "Happy", "Cross"};
};

namespace {
struct Base : Component {
    float weight = 0;
    std::vector<std::string> reads;  // what the Then entries saw, in order
    std::string_view TypeName() const override { return "TestBase"; }
    // Built once on first use and shared by all instances. The entries hold member pointers and
    // not addresses, so the same list serves any object.
    static const PropertyList<Base>& Fields() {
        // The function after the member adjusts a value that was read, turning -3 into 0. A Then
        // entry runs at its place in the walk and stores nothing itself.
        static const PropertyList<Base> list = PropertyList<Base>()
            .Field("weight", &Base::weight, [](float w) { return w < 0 ? 0.0f : w; })
            .Then([](Base& b) { b.reads.push_back("base"); });
        return list;
    }
    // The virtual call returns the list of the most derived class, so code that holds only a
    // Component still walks the full set of fields.
    const PropertyListBase* Properties() const override { return &Fields(); }
};

struct Doll : Base {
    int count = 0;
    std::string label = "none";
    Color tint = Color::white();
    Face face;
    Ref<GameObject> target;
    std::string_view TypeName() const override { return "TestDoll"; }
    static const PropertyList<Doll>& Fields() {
        // Starts as a copy of the base list, so weight and the base's Then come first. "size" and
        // "mood" reach through the face member but appear as flat keys in the JSON.
        static const PropertyList<Doll> list = PropertyList<Doll>(Base::Fields())
            .Field("count", &Doll::count)
            .FieldUnless("label", &Doll::label, std::string("none"))
            .Field("tint", &Doll::tint)
            .Field("size", &Doll::face, &Face::size)
            .Field("mood", &Doll::face, &Face::mood)
            .Field("target", &Doll::target)
            .Then([](Doll& d) { d.reads.push_back("doll"); });
        return list;
    }
    const PropertyListBase* Properties() const override { return &Fields(); }
};

struct PropertiesTest : engine::testing::TestWorldFixture {
    GameObject* canvas = nullptr;
    void SetUp() override {
        // The template names its component type as text, so the type has to be registered before
        // anything is built.
        ComponentRegistry::Register<Doll>("TestDoll");
        canvas = world.Find("CanvasRoot/Canvas");
    }
};

// Holds a weight that needs adjusting and a target that names a child, so the reference can be
// resolved only after the children have been made.
const char* kTree = R"({"name": "Root",
  "components": [{"type": "TestDoll", "weight": -3, "count": 4, "tint": "#ff000080", "size": 2.5,
                  "mood": "Cross", "target": "Child"}],
  "children": [{"name": "Child"}]})";

TEST_F(PropertiesTest, ReadingWritingAndCloningWalkTheOneList) {
    GameObject* g = Template::InstantiateText(kTree, canvas, "Test/Doll");
    ASSERT_NE(g, nullptr);
    auto* d = g->GetComponent<Doll>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->weight, 0);  // adjusted after the read
    EXPECT_EQ(d->count, 4);
    // The fourth pair of digits is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(d->tint, (Color{1, 0, 0, float(0x80) / 255.0f}));
    EXPECT_EQ(d->face.size, 2.5f);
    EXPECT_EQ(d->face.mood, Mood::Cross);
    EXPECT_EQ(d->target.get(), g->Find("Child"));
    EXPECT_EQ(d->reads, (std::vector<std::string>{"base", "doll"}));  // the base's entries first

    json out;
    TemplateContext ctx;
    // Writing walks the same list the other way: the enumeration turns back into its name and the
    // reference into a path relative to the root.
    Template::Write(g, out, ctx);
    const json& props = out["components"][0];
    EXPECT_EQ(props["mood"], "Cross");
    EXPECT_EQ(props["target"], "Child");
    EXPECT_FALSE(props.contains("label"));  // left out at its default

    // Moves label off its default so that it has to be written, and clears target so that it must
    // not be. The copy below passes through that written form.
    d->label = "named";
    d->target = nullptr;
    GameObject* copy = Instantiate(g, canvas);
    auto* c = copy->GetComponent<Doll>();
    EXPECT_EQ(c->label, "named");
    EXPECT_EQ(c->face.mood, Mood::Cross);
    EXPECT_EQ(c->tint, d->tint);
    EXPECT_FALSE(c->target);  // an unset reference is not written, so the copy has none
    EXPECT_FALSE(Log::HasErrors());
}

TEST_F(PropertiesTest, AValueOfTheWrongFormKeepsTheFieldAndABadReferenceIsNamed) {
    // Each bad value fails in its own way: text for a number, an enumeration number beyond the
    // three names, five hex digits, and a number where a path belongs. Only size is valid.
    const char* text = R"({"name": "Root", "components": [{"type": "TestDoll", "count": "four", "mood": 7,
                           "tint": "#12345", "size": 2, "target": 5}]})";
    GameObject* g = Template::InstantiateText(text, canvas, "Test/Bad");
    auto* d = g->GetComponent<Doll>();
    // Fields with unusable values keep their initial ones, and the valid size beside them is still
    // applied.
    EXPECT_EQ(d->count, 0);
    EXPECT_EQ(d->face.mood, Mood::Calm);
    EXPECT_EQ(d->tint, Color::white());
    EXPECT_EQ(d->face.size, 2);
    EXPECT_TRUE(Log::Contains("property \"target\" must be a path", LogLevel::Error));
    // A number in range names a value too.
    EXPECT_EQ(PropertyCodec<Mood>::Write(Mood(9)), 9);
    Mood m = Mood::Calm;
    EXPECT_TRUE(PropertyCodec<Mood>::Read(json(1), m));
    EXPECT_EQ(m, Mood::Happy);
}

}  // namespace
