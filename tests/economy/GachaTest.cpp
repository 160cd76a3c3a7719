// The capsule machine, driven through the frame loop on the shipped content pack: the draw rules (price,
// charge, fixed first prizes, nothing left), the interstitial cases, the animation timeline, the flying
// collectibles, a close in the middle of a draw, the prize list, and golden images of the machine.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tutorial/guide/GuideEvent.h"
#include "economy/EconomyWorld.h"
#include "economy/gacha/CollectFx.h"
#include "economy/gacha/GachaItems.h"
#include "economy/gacha/GachaPanel.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/IAds.h"
#include "framework/panels/PanelTypes.h"
#include "framework/windows/ToastTip.h"
#include "state/Registries.h"
#include "state/start/StartWorld.h"
#include "support/Golden.h"
#include "support/RecordingAds.h"

using economytest::Game;

namespace {

const std::string kPanel = "CanvasRoot/Canvas/GachaPanel(Clone)";
constexpr char kMaker[] = "MakerPanel";
constexpr char kGold[] = "GetGoldPanel";
constexpr char kFriend[] = "FriendPanel";
constexpr int kPrice = 100;  // "GachaConsumeCoins"
constexpr int kOrdinaryLeaves = 1, kRareLeaves = 5;
constexpr int kFirstFixed = 102008, kSecondFixed = 108003, kThirdFixed = 113006;  // "TheFirstThreeGachaRewards"

using RecordingAds = engine::testing::InterstitialRecorder;

// The booted game with the tutorial finished, a recording ad service, stand-ins for the hub and the two
// windows the gacha opens by name (when `probes`), and the gacha open.
struct Gacha {
    Game game;
    RecordingAds* ads = nullptr;

    explicit Gacha(int gold, bool probes = true) {
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        auto recording = std::make_unique<RecordingAds>();
        ads = recording.get();
        Zelt::AdsController::Instance().SetAdsInstance(std::move(recording));
        if (probes) {
            Zelt::PanelTypes::Register<starttest::ProbePanel<kMaker>>(kMaker);
            Zelt::PanelTypes::Register<starttest::ProbePanel<kGold>>(kGold);
            Zelt::PanelTypes::Register<starttest::ProbePanel<kFriend>>(kFriend);
        }
        GameData::Instance().Gold(gold);
        Zelt::PanelController::Instance().OpenByName("GachaPanel", {});
        game.world->Step(2);
    }
    GachaPanel* Panel() const { return Zelt::PanelController::Instance().Get<GachaPanel>(); }
    engine::GameObject* Find(const std::string& path) const { return game.Find(kPanel + "/" + path); }
    float GroupAlpha(const std::string& path) const {
        auto* g = Find(path);
        auto* c = g ? g->GetComponent<engine::CanvasGroup>() : nullptr;
        return c ? c->alpha() : -1;
    }
    bool PrizeWindowShown() const { return GroupAlpha("GachaRewardPanel") == 1; }
    bool ButtonsShown() const { return Find("GachaRewardPanel/Ani/BG/YesButton")->activeSelf(); }
    void Tap(const std::string& path) {
        ASSERT_EQ(game.world->RunScript("tap \"" + kPanel + "/" + path + "\"\nframes 1\n"), 0) << game.world->scriptFailure();
    }
    // Steps until the prize window's buttons show (the clip's event), at most `seconds`.
    bool UntilButtons(float seconds = 8) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (Panel() && PrizeWindowShown() && ButtonsShown()) return true;
            game.world->Step();
        }
        return false;
    }
    // A whole first draw: the start button, the animation, the prize window with its buttons.
    void FirstDraw() {
        Tap("GachaBG/StartButton");
        ASSERT_TRUE(UntilButtons());
    }
    void Yes() {
        Tap("GachaRewardPanel/Ani/BG/YesButton");
    }
    void No() { Tap("GachaRewardPanel/Ani/BG/NoButton"); }
    std::vector<int> Owned() const { return Zelt::VessaData::Instance().GetIntList("DressColorItem"); }
};

int GachaTimes() { return Zelt::VessaData::Instance().GetInt("GachaTimes", 0); }

void OwnEverything() {
    for (auto& [id, row] : GachaData::Instance().GachaTable) {
        GameData::Instance().SetDressColorItem(id);
        if (row.group)
            for (auto& g : *row.group) GameData::Instance().SetDressColorItem(g.spineID);
    }
}

}  // namespace

TEST(GachaDraw, TooLittleGoldOpensTheGoldWindowAndUsesUpNoFixedPrize) {
    Gacha g(kPrice - 1);
    g.Tap("GachaBG/StartButton");
    g.game.world->StepSeconds(4);
    EXPECT_EQ(starttest::OpenCount(kGold), 1);
    EXPECT_EQ(GameData::Instance().Gold(), kPrice - 1);
    EXPECT_EQ(GachaTimes(), 0);
    EXPECT_FALSE(g.Find("Mask")->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(GameData::Instance().OpenCapsuleProperty(), 0);
    EXPECT_TRUE(g.Owned().empty());

    // With exactly the price, the draw goes through and gives the first fixed prize after all.
    GameData::Instance().Gold(kPrice);
    int leaves = GameData::Instance().Leaf();
    g.FirstDraw();
    EXPECT_EQ(g.Panel()->prizeID, kFirstFixed);
    EXPECT_EQ(GameData::Instance().Gold(), 0);
    EXPECT_EQ(GameData::Instance().Leaf(), leaves + kOrdinaryLeaves);
    EXPECT_EQ(g.Owned(), std::vector<int>{kFirstFixed});
    EXPECT_EQ(GachaTimes(), 1);
    EXPECT_EQ(g.game.TextAt(kPanel + "/GachaRewardPanel/Ani/BG/leaf/Text"), "+1");
    EXPECT_EQ(g.game.TextAt(kPanel + "/LeftPanel/Gold/Text"), "0");
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt("GuideRewardID", 0), kFirstFixed);
    EXPECT_TRUE(g.game.world->Errors().empty()) << g.game.world->Errors().front();
}

TEST(GachaDraw, ASecondStartDuringADrawIsIgnored) {
    Gacha g(10 * kPrice);
    g.Tap("GachaBG/StartButton");
    g.Tap("GachaBG/StartButton");  // before the button has faded
    g.game.world->StepSeconds(1.5f);
    Zelt::EventCenter::Broadcast(EventType::GuideClickStartCapsule);
    ASSERT_TRUE(g.UntilButtons());
    g.game.world->StepSeconds(3);
    EXPECT_EQ(GameData::Instance().OpenCapsuleProperty(), 1);
    EXPECT_EQ(GameData::Instance().Gold(), 9 * kPrice);
    EXPECT_EQ(g.Owned(), std::vector<int>{kFirstFixed});
    EXPECT_EQ(g.Panel()->leafAddCount, 1);
    // After No the machine takes a new start.
    g.No();
    g.game.world->StepSeconds(1.5f);
    g.Tap("GachaBG/StartButton");
    ASSERT_TRUE(g.UntilButtons());
    EXPECT_EQ(GameData::Instance().OpenCapsuleProperty(), 2);
}

TEST(GachaDraw, TheFirstThreeDrawsGiveTheFixedPrizesInOrderThenTheWeightedDraw) {
    Gacha g(10 * kPrice);
    g.FirstDraw();
    std::vector<int> prizes{g.Panel()->prizeID};
    for (int i = 0; i < 3; ++i) {
        g.Yes();
        ASSERT_TRUE(g.UntilButtons());
        prizes.push_back(g.Panel()->prizeID);
    }
    // 108003 comes in colours: its first variant not owned yet is the garment itself.
    EXPECT_EQ((std::vector<int>{prizes[0], prizes[1], prizes[2]}), (std::vector<int>{kFirstFixed, kSecondFixed, kThirdFixed}));
    EXPECT_EQ(GachaTimes(), 3);
    // The fourth is drawn among what is not owned yet.
    EXPECT_EQ(std::count(prizes.begin(), prizes.end(), prizes[3]), 1);
    EXPECT_EQ(GameData::Instance().Gold(), 6 * kPrice);
    // The gold label counts down only at the start of a first draw: after an again-draw it shows the
    // balance set at the reveal.
    EXPECT_EQ(g.game.TextAt(kPanel + "/LeftPanel/Gold/Text"), "600");
}

// From the fourth draw on, over the shipped table with nothing owned: each prize comes about as often as its
// percentGacha says (4 standard deviations of a binomial over the seeded draws).
TEST(GachaDraw, TheWeightedDrawFollowsPercentGachaOverTheShippedTable) {
    Game game;
    Zelt::VessaData::Instance().SetInt("GachaTimes", 3);
    engine::Random::Seed(2027);
    std::map<int, int> seen;
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        int id = 0;
        ASSERT_TRUE(GameData::Instance().GetColorRandomID(id));
        ++seen[id];  // nothing owned: a row with colours gives its first variant, its own id
    }
    int total = 0;
    for (auto& [id, row] : GachaData::Instance().GachaTable) total += row.percentGacha;
    ASSERT_GT(total, 0);
    for (auto& [id, row] : GachaData::Instance().GachaTable) {
        double share = double(row.percentGacha) / total;
        EXPECT_NEAR(seen[id], n * share, 4 * std::sqrt(n * share * (1 - share))) << id;
    }
    EXPECT_EQ(GachaTimes(), 3);
}

TEST(GachaDraw, WithEverythingOwnedTheStartOnlyToastsAndYesKeepsThePrizeWindow) {
    Gacha g(10 * kPrice);
    g.FirstDraw();
    Zelt::VessaData::Instance().SetInt("GachaTimes", 3);
    OwnEverything();
    int gold = GameData::Instance().Gold(), leaves = GameData::Instance().Leaf();
    g.Yes();
    g.game.world->Step(3);
    EXPECT_TRUE(Zelt::PanelController::Instance().Get<Zelt::ToastTip>());
    EXPECT_TRUE(g.PrizeWindowShown());
    EXPECT_EQ(GameData::Instance().Gold(), gold);
    EXPECT_EQ(GameData::Instance().Leaf(), leaves);
    // No then closes it normally and the start toasts too.
    g.No();
    g.game.world->StepSeconds(2);
    EXPECT_FALSE(g.PrizeWindowShown());
    int drops = GameData::Instance().OpenCapsuleProperty();
    g.Tap("GachaBG/StartButton");
    g.game.world->StepSeconds(3);
    EXPECT_EQ(GameData::Instance().OpenCapsuleProperty(), drops);
    EXPECT_EQ(GameData::Instance().Gold(), gold);
    EXPECT_FALSE(g.GroupAlpha("GachaRewardPanel") == 1);
}

TEST(GachaDraw, RareRevealsAndClosesAskForInterstitialsAsTheRulesSay) {
    struct Case {
        const char* name;
        int rareBefore;   // "GaChaRare" before the draw
        bool drawRare;    // the drawn prize is rare
        bool answerNo;    // answered with No, else closed without answering
        int inserts;      // interstitial requests in the end
    };
    // The third fixed prize is ordinary; the rare one is forced through the table below.
    for (const Case& c : {Case{"first rare ever, No", 0, true, true, 0}, Case{"second rare, No", 1, true, true, 1},
                          Case{"ordinary, No", 5, false, true, 0}, Case{"close after a drop", 0, false, false, 1}}) {
        Gacha g(10 * kPrice);
        Zelt::VessaData::Instance().SetInt("GachaTimes", 3);
        ::AdsInsert::Instance().SetRare(c.rareBefore);
        // Leave exactly one prize to win: rare 117006 or ordinary 115006.
        OwnEverything();
        auto owned = Zelt::VessaData::Instance().GetIntList("DressColorItem");
        Zelt::VessaData::Instance().Delete("DressColorItem");
        int left = c.drawRare ? 117006 : 115006;
        for (int id : owned)
            if (id != left) GameData::Instance().SetDressColorItem(id);
        g.FirstDraw();
        ASSERT_EQ(g.Panel()->prizeID, left) << c.name;
        EXPECT_EQ(::AdsInsert::Instance().Rare(), c.rareBefore + (c.drawRare ? 1 : 0)) << c.name;
        if (c.answerNo) {
            g.No();
            g.game.world->StepSeconds(2);
        } else {
            g.Tap("GachaRewardPanel/Ani/BG/NoButton");
            g.game.world->StepSeconds(2);
            g.ads->inserts.clear();
            g.Tap("LeftPanel/Close");
        }
        EXPECT_EQ(int(g.ads->inserts.size()), c.inserts) << c.name;
    }
    // Closing without any draw asks for nothing and returns to the hub's first tab.
    Gacha g(kPrice);
    g.Tap("LeftPanel/Close");
    g.game.world->Step(2);
    EXPECT_TRUE(g.ads->inserts.empty());
    ASSERT_EQ(starttest::OpenCount(kMaker), 1);
    EXPECT_EQ(std::any_cast<int>(starttest::openings.back().args.at(0)), 0);
    EXPECT_FALSE(g.Panel());
}

TEST(GachaTimeline, TheStagesComeAtTheirTimes) {
    Gacha g(10 * kPrice);
    GachaPanel* panel = g.Panel();
    auto* machine = g.Find("GachaBG")->transform();
    auto* handle = g.Find("GachaBG/GachaButton")->transform();
    engine::Vector2 rest = machine->anchoredPosition();
    g.Tap("GachaBG/StartButton");
    const float dt = g.game.world->dt();
    float t = dt;  // the tap's frame
    float shakeAt = -1, allLandedAt = -1, turnAt = -1, dropAt = -1;
    while (t < 8 && dropAt < 0) {
        g.game.world->Step();
        t += dt;
        if (shakeAt < 0 && machine->anchoredPosition().x != rest.x && !panel->isRock && turnAt < 0) shakeAt = t;
        if (allLandedAt < 0 && panel->coinFx() && panel->coinFx()->arrivedCount() == panel->coinFx()->flyCount()) allLandedAt = t;
        if (turnAt < 0 && handle->localRotation() != 0) turnAt = t;
        if (GameData::Instance().OpenCapsuleProperty() == 1) dropAt = t;
    }
    EXPECT_NEAR(shakeAt, 0.85f, 0.05f);
    ASSERT_GT(allLandedAt, 1.0f);
    EXPECT_NEAR(turnAt - allLandedAt, 1.0f, 0.05f);
    EXPECT_NEAR(dropAt - turnAt, 1.0f, 0.05f);
    auto* chute = g.Find("GachaBG/RewardImg");
    auto* chuteFx = g.Find("GachaBG/RewardImg/RewardFx")->GetComponent<engine::ParticleSystem>();
    auto at = [&](float since) {  // steps to `since` seconds after the drop
        while (t < dropAt + since - dt / 2) {
            g.game.world->Step();
            t += dt;
        }
    };
    at(0.55f);
    EXPECT_FALSE(chute->activeSelf());
    at(0.65f);
    EXPECT_TRUE(chute->activeSelf());
    at(1.0f);
    EXPECT_FALSE(chuteFx->isPlaying());
    at(1.1f);
    EXPECT_TRUE(chuteFx->isPlaying());
    at(1.55f);
    EXPECT_EQ(g.GroupAlpha("GachaAnimPanel"), 0);
    at(1.65f);
    EXPECT_EQ(g.GroupAlpha("GachaAnimPanel"), 1);
    EXPECT_EQ(panel->step, 2);
    at(1.85f);
    EXPECT_EQ(panel->step, 3);
    at(2.1f);
    EXPECT_FALSE(g.Find("GachaAnimPanel/gacha/gachaLeft")->activeSelf());
    at(2.2f);
    EXPECT_TRUE(g.Find("GachaAnimPanel/gacha/gachaLeft")->activeSelf());
    EXPECT_TRUE(panel->awaitingReveal());
    EXPECT_EQ(GameData::Instance().Gold(), 10 * kPrice);
    at(2.35f);
    EXPECT_FALSE(panel->awaitingReveal());
    EXPECT_EQ(GameData::Instance().Gold(), 9 * kPrice);
    EXPECT_TRUE(g.PrizeWindowShown());
    at(2.6f);
    EXPECT_EQ(g.GroupAlpha("GachaAnimPanel"), 1);
    at(2.75f);
    EXPECT_LT(g.GroupAlpha("GachaAnimPanel"), 1);
    EXPECT_GT(g.GroupAlpha("GachaAnimPanel"), 0);
}

TEST(GachaTimeline, NoBringsTheMachineBackAndCountsTheLeavesUp) {
    Gacha g(10 * kPrice);
    int leaves = GameData::Instance().Leaf();
    g.FirstDraw();
    g.Yes();
    ASSERT_TRUE(g.UntilButtons());
    EXPECT_FALSE(g.Find("LeftPanel/Close")->activeSelf());
    // The leaf label keeps the old balance through the draws.
    EXPECT_EQ(g.game.TextAt(kPanel + "/LeftPanel/Leaf/Text"), std::to_string(leaves));
    g.No();
    EXPECT_TRUE(g.Find("LeftPanel/Close")->activeSelf());
    EXPECT_EQ(g.Panel()->leafFx(), nullptr);  // made when the machine is back
    g.game.world->StepSeconds(0.5f);
    ASSERT_TRUE(g.Panel()->leafFx());
    EXPECT_EQ(g.Panel()->leafFx()->flyCount(), 2);  // one leaf per ordinary draw
    g.game.world->StepSeconds(2);
    EXPECT_EQ(g.game.TextAt(kPanel + "/LeftPanel/Leaf/Text"), std::to_string(leaves + 2 * kOrdinaryLeaves));
    EXPECT_EQ(g.Panel()->leafAddCount, 0);
    EXPECT_TRUE(g.Find("GachaBG/StartButton")->GetComponent<engine::CanvasGroup>()->interactable());
    EXPECT_EQ(g.Find("GachaBG")->transform()->anchoredPosition(), (engine::Vector2{-200, 0}));
}

TEST(GachaTimeline, ClosingOrReplacingThePanelMidDrawRunsNothingLater) {
    // Cut at the coins, the handle, the drop, the opening and the prize window; by the close button's
    // action and by the tutorial's event 56, which opens the partner panel in any state.
    for (float cut : {0.5f, 2.3f, 3.4f, 4.7f, 5.2f}) {
        for (bool byTutorial : {false, true}) {
            Gacha g(10 * kPrice);
            g.Tap("GachaBG/StartButton");
            g.game.world->StepSeconds(cut);
            int gold = GameData::Instance().Gold();
            auto owned = g.Owned();
            if (byTutorial) Zelt::EventCenter::Broadcast(EventType::GuideClickCapsuleFriend);
            else g.Panel()->OnClose();
            g.game.world->StepSeconds(6);
            EXPECT_FALSE(g.Panel()) << cut;
            EXPECT_FALSE(g.game.Find(kPanel)) << cut;
            // A reveal after the close would charge and grant.
            EXPECT_EQ(GameData::Instance().Gold(), gold) << cut;
            EXPECT_EQ(g.Owned(), owned) << cut;
            EXPECT_EQ(starttest::OpenCount(byTutorial ? kFriend : kMaker), 1) << cut;
            // The tutorial's later events find no gacha to drive.
            Zelt::EventCenter::Broadcast(EventType::GachaAnimOver);
            Zelt::EventCenter::Broadcast(EventType::GuideClickStartCapsule);
            g.game.world->StepSeconds(1);
            EXPECT_EQ(GameData::Instance().Gold(), gold) << cut;
            EXPECT_TRUE(g.game.world->Errors().empty()) << cut << ": " << g.game.world->Errors().front();
        }
    }
}

TEST(GachaReveal, TheFreeTutorialRevealChargesNothingAndAStrayRevealDoesNothing) {
    Gacha g(10 * kPrice);
    int leaves = GameData::Instance().Leaf();
    // The tutorial finished: an animation-over with no capsule opened reveals nothing.
    Zelt::EventCenter::Broadcast(EventType::GachaAnimOver);
    g.game.world->Step(2);
    EXPECT_FALSE(g.PrizeWindowShown());
    EXPECT_TRUE(g.Owned().empty());
    // Resumed at the tutorial's prize window after a restart: the prize it showed, for nothing.
    engine::SaveFile::Default().SetBool("GuideIsFinished", false);
    if (auto* registry = engine::FindObjectOfType<GuideEvent>()) registry->IsFinished = false;  // the live flag too
    Zelt::VessaData::Instance().SetInt("GuideRewardID", kSecondFixed);
    GameData::Instance().SetDressColorItem(kSecondFixed);
    Zelt::EventCenter::Broadcast(EventType::GachaAnimOver);
    EXPECT_TRUE(g.UntilButtons());
    EXPECT_EQ(GameData::Instance().Gold(), 10 * kPrice);
    EXPECT_EQ(GameData::Instance().Leaf(), leaves);
    EXPECT_EQ(g.Owned(), (std::vector<int>{kSecondFixed, kSecondFixed}));
    EXPECT_EQ(g.game.TextAt(kPanel + "/GachaRewardPanel/Ani/BG/leaf/Text"), "+" + std::to_string(kOrdinaryLeaves));
    EXPECT_EQ(GachaTimes(), 0);
}

TEST(GachaList, OwnedTilesSinkAndTheColourPreviewShowsTheVariants) {
    Gacha g(10 * kPrice);
    auto* content = g.Find("DressVerticalGroupItem/Viewport/Content");
    ASSERT_TRUE(content);
    auto& tiles = GachaData::Instance().GachaDressItemesDic;
    ASSERT_EQ(tiles.size(), GachaData::Instance().GachaTable.size());
    EXPECT_EQ(tiles.at(kFirstFixed)->tile->transform()->GetSiblingIndex(), 0);
    g.FirstDraw();
    // The first prize has no colours: owned, it moves to the end with its badge.
    EXPECT_TRUE(tiles.at(kFirstFixed)->ownedMark->activeSelf());
    EXPECT_EQ(tiles.at(kFirstFixed)->tile->transform()->GetSiblingIndex(), content->transform()->childCount() - 1);
    g.No();
    g.game.world->StepSeconds(2);
    // A tile with colours opens the preview with its three swatches; the others are hidden.
    auto* tile = tiles.at(109002)->tile.get();
    ASSERT_EQ(g.game.world->RunScript("tap \"" + kPanel + "/DressVerticalGroupItem/Viewport/Content/" + tile->name() +
                                      "[" + std::to_string(tile->transform()->GetSiblingIndex()) + "]\"\nframes 1\n"),
              0)
        << g.game.world->scriptFailure();
    EXPECT_EQ(g.GroupAlpha("ColorPanel"), 1);
    EXPECT_TRUE(tiles.at(109002)->SelectBG->activeSelf());
    auto* strip = g.Find("ColorPanel/ColorPanel");
    int shown = 0;
    for (auto* s : strip->children()) shown += s->activeSelf();
    EXPECT_EQ(shown, 3);
    g.Tap("ColorPanel/Close");
    EXPECT_EQ(g.GroupAlpha("ColorPanel"), 0);
    EXPECT_FALSE(tiles.at(109002)->SelectBG->activeSelf());
    EXPECT_TRUE(g.game.world->Errors().empty()) << g.game.world->Errors().front();
}

TEST(CollectFx, ReportsEveryItemAndAllArrivedOncePerPlay) {
    Gacha g(kPrice);
    auto* root = g.Find("LeftPanel/Leaf/LeafEffect");
    auto* target = g.Find("LeftPanel/Leaf/Image");
    int items = 0, all = 0;
    CollectFx fx(g.Panel(), root, target, [&] { ++items; }, [&] { ++all; }, 15, 3, 0.3f);
    ASSERT_EQ(fx.itemCount(), 8u);
    fx.PlayFx();
    g.game.world->StepSeconds(0.8f);
    EXPECT_EQ(items, 0);
    g.game.world->StepSeconds(0.1f);
    EXPECT_GE(items, 1);
    g.game.world->StepSeconds(2.5f);
    EXPECT_EQ(items, 8);
    EXPECT_EQ(all, 1);
    // Three of eight: the others wait transparent at scale 1.4.
    fx.HideChild(3);
    fx.PlayFx();
    g.game.world->StepSeconds(2.5f);
    EXPECT_EQ(all, 2);
    EXPECT_EQ(items, 11);
    for (std::size_t k = 3; k < root->children().size(); ++k) {
        EXPECT_EQ(root->children()[k]->GetComponent<engine::Image>()->color().a, 0);
        EXPECT_FLOAT_EQ(root->children()[k]->transform()->localScale().x, CollectFx::kScale);
    }
    fx.HideChild(20);
    EXPECT_EQ(fx.flyCount(), 8);
    // A root without active images flies nothing and never reports.
    for (auto* c : root->children()) c->SetActive(false);
    CollectFx none(g.Panel(), root, target, nullptr, [&] { ++all; }, 15, 3, 0.3f);
    none.PlayFx();
    g.game.world->StepSeconds(2);
    EXPECT_EQ(all, 2);
    fx.Stop();
}

TEST(GachaLook, TheMachineAtRestAtTheOpeningAndThePrizeWindowMatchTheirGoldenImages) {
    Gacha g(10 * kPrice);
    engine::Renderer* renderer = engine::Renderer::Current();
    std::unique_ptr<engine::Renderer> own;
    if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(g.game.world->engine())).get();
    auto shot = [&](const char* name) {
        auto picture = renderer->RenderScene(960, 540);
        ASSERT_TRUE(picture);
        engine::testing::ExpectMatchesGolden(*picture, std::string(DRESSUP_FIXTURES "/economy/") + name, std::string("economy/") + name, 8);
    };
    engine::Random::Seed(7);
    g.game.world->StepSeconds(0.05f);
    shot("gacha_rest.png");
    g.Tap("GachaBG/StartButton");
    while (GameData::Instance().OpenCapsuleProperty() == 0) g.game.world->Step();
    g.game.world->StepSeconds(2.0f);  // the capsule has grown and is about to split
    shot("gacha_opening.png");
    ASSERT_TRUE(g.UntilButtons());
    shot("gacha_prize.png");
}
