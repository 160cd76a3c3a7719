// Roles of the shipped body dressed from the packed items, drawn headless through the frame loop and
// compared with the golden pictures in tests/fixtures/content (DRESSUP_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>
#include "support/Golden.h"
#include "support/Repaint.h"

#include <cstdlib>
#include <filesystem>

#include "content/Catalogue.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/TestWorld.h"

using namespace content_test;
namespace fs = std::filesystem;

namespace {

struct Look {
    int skinColour = 0, hairColour = 0;
    std::vector<int> items;
};

class PictureTest : public engine::testing::TestWorldFixture {
protected:
    void SetUp() override {
        ASSERT_NO_THROW(cat.Load());
        body = GroupSkeleton("10001");
        ASSERT_TRUE(body);
    }

    // Builds a role and dresses it the way the game's character does: each (slot, attachment) pair of an
    // item's list goes into the body's slot; then the clash rows of the dressed slots hide what they cover.
    engine::SkeletonGraphic* Role(const Look& look, engine::Vector2 at) {
        auto* g = engine::SkeletonGraphic::NewSkeletonGraphicGameObject(body, world.Find("CanvasRoot/Canvas"));
        EXPECT_TRUE(g);
        if (!g) return nullptr;
        g->transform()->SetAnchoredPosition(at);
        engine::Skeleton& sk = *g->skeleton();
        std::vector<std::string> dressedSlots;
        for (int id : look.items) {
            auto list = AttachmentList(std::to_string(id));
            auto item = GroupSkeleton(std::to_string(id));
            EXPECT_TRUE(list.is_object() && item) << id;
            if (!item || !list.is_object()) continue;
            for (auto& pair : list["attachList"]) {
                std::string slot = pair["soltname"], name = pair["attachname"];
                engine::Slot* s = sk.FindSlot(slot);
                EXPECT_TRUE(s) << slot;
                if (!s) continue;
                s->SetAttachment(item->defaultSkin()->GetAttachment(item->FindSlotIndex(slot), name));
                dressedSlots.push_back(slot);
            }
        }
        for (auto& slot : dressedSlots) {
            auto row = cat.clash.find(slot);
            if (row == cat.clash.end()) continue;
            engine::Slot* eq = row->second.equipped == "null" ? nullptr : sk.FindSlot(row->second.equipped);
            if (row->second.equipped != "null" && (!eq || !eq->attachment())) continue;
            for (auto& u : row->second.unload)
                if (auto* s = sk.FindSlot(u)) s->SetAttachment(nullptr);
        }
        engine::Color skin, hair;
        EXPECT_TRUE(engine::ParseHexColor(cat.colours.at(look.skinColour).colorLabel, skin));
        EXPECT_TRUE(engine::ParseHexColor(cat.colours.at(look.hairColour).colorLabel, hair));
        for (const char* s : {"armR_up", "armR_down", "handR", "legR_up", "legR_down", "legL_up", "legL_down", "body",
                              "neck", "armL_up", "head", "armL_down", "handL", "handshape1", "handshape2",
                              "handshape3", "handshape4", "handshape5", "handshape6", "handshape7", "handshape8"})
            sk.FindSlot(s)->color = skin;
        sk.FindSlot("bangs")->color = hair;
        sk.FindSlot("hair")->color = hair;
        return g;
    }

    // Draws the canvas area `view` (world units) into a w x h picture and compares it with the golden one.
    void ExpectPicture(const std::vector<engine::SkeletonGraphic*>& roles, engine::Rect view, int w, int h,
                       const std::string& name) {
        auto target = engine::Texture::Create(w, h, name);
        engine::SoftwarePainter painter(*target);
        painter.SetWorldToPixel(engine::SoftwarePainter::MapRectToTarget(view, w, h));
        painter.Begin(engine::Color(0.93f, 0.96f, 1, 1));
        for (auto* r : roles) r->Draw(painter);
        auto picture = engine::UnpremultipliedCopy(*target);
        engine::testing::ExpectMatchesGolden(*picture, fs::path(DRESSUP_FIXTURES) / "content" / (name + ".png"),
                                             "content_" + name + ".png");
    }

    Catalogue cat;
    engine::SkeletonDataPtr body;
};

// Between them the two roles wear one item of every category (a dress takes the top's place, so the
// second role wears the dress), with skin and hair colours from the colour table.
const Look kCity{2003, 1003, {102006, 103004, 104002, 105003, 106002, 108003, 109004, 110002, 112001, 113001,
                              114003, 115001, 118002}};
const Look kParty{2005, 1006, {102003, 103003, 104006, 105001, 106004, 107001, 107004, 111003, 113002, 114004,
                               116003, 117001}};

}  // namespace

TEST_F(PictureTest, RolesWearingOneItemOfEachCategoryLookLikeTheGoldenPicture) {
    auto* a = Role(kCity, {-230, -440});
    auto* b = Role(kParty, {230, -440});
    ASSERT_TRUE(a && b);
    a->animationState()->SetAnimation(0, "Idle", true);
    b->animationState()->SetAnimation(0, "Idle", true);
    world.Step(6);
    // The roles stand on the canvas where they were put, the dressed slots show their items.
    EXPECT_TRUE(a->skeleton()->FindSlot("coat_body")->attachment());
    EXPECT_FALSE(a->skeleton()->FindSlot("lsts_armL_up")->attachment()) << "the coat hides the sweater's sleeves";
    EXPECT_FALSE(a->skeleton()->FindSlot("bangs")->attachment()) << "the hat hides the fringe";
    EXPECT_TRUE(b->skeleton()->FindSlot("wingL")->attachment());
    ExpectPicture({a, b}, {460, 60, 1000, 900}, 560, 504, "roles");
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(PictureTest, ARoleInAPoseLooksLikeTheGoldenPicture) {
    auto* r = Role(kParty, {0, -440});
    ASSERT_TRUE(r);
    auto pose = r->animationState()->SetAnimation(0, "pose5", false);
    ASSERT_TRUE(pose);
    world.Step(60);  // well past the pose's end: it holds its last frame
    EXPECT_TRUE(pose->IsComplete());
    EXPECT_TRUE(r->skeleton()->FindSlot("handshape5")->attachment()) << "the pose opens the left hand";
    EXPECT_FALSE(r->skeleton()->FindSlot("handL")->attachment());
    ExpectPicture({r}, {660, 60, 600, 900}, 336, 504, "pose");
    EXPECT_TRUE(world.Errors().empty());
}

// The golden roles animating, recoloured and moving: each frame repainted only where it changed equals the
// frame painted whole.
TEST_F(PictureTest, RepaintsOfTheRolesWhereTheyChangedEqualWholeFrames) {
    auto* a = Role(kCity, {-230, -440});
    auto* b = Role(kParty, {230, -440});
    ASSERT_TRUE(a && b);
    a->animationState()->SetAnimation(0, "Idle", true);
    b->animationState()->SetAnimation(0, "pose5", false);
    world.Step(2);
    std::vector<engine::SkeletonGraphic*> roles{a, b};
    const int w = 560, h = 504;
    const auto toPixel = engine::SoftwarePainter::MapRectToTarget({460, 60, 1000, 900}, w, h);
    int partial = engine::testing::ExpectRepaintsMatchWholeFrames(
        w, h, toPixel, engine::Color(0.93f, 0.96f, 1, 1),
        [&](engine::Painter& p) {
            for (auto* r : roles)
                if (r->gameObject()->activeSelf()) r->Draw(p);
        },
        [&](std::mt19937& rng) {
            auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
            auto* r = roles[rng() % 2];
            switch (rng() % 5) {
            case 0: world.Step(); break;  // the animations move
            case 1: r->skeleton()->FindSlot("hair")->color = engine::Color(real(0, 1), real(0, 1), real(0, 1), 1); break;
            case 2: {
                auto p = r->transform()->anchoredPosition();
                r->transform()->SetAnchoredPosition({p.x + real(-12, 12), p.y + real(-6, 6)});
                break;
            }
            case 3: r->SetColor(engine::Color(1, 1, 1, real(0.3f, 1))); break;
            default: break;
            }
        },
        50, 7);
    EXPECT_GT(partial, 10);
}
