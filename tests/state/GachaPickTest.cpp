// The gacha's prize pick: three fixed first draws, then a weighted draw over what is not owned yet.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/state/StateWorld.h"

using statetest::StateWorld;

namespace {

struct GachaWorld : StateWorld {
    GachaWorld() {
        Global({{"TheFirstThreeGachaRewards", "11#12#13"}});
        Table("deploy_gacha", {
                                  R"({"ID":11,"percentGacha":10})",
                                  R"({"ID":12,"percentGacha":10,"isRare":true,"group":[{"spineID":12},{"spineID":121},{"spineID":122}]})",
                                  R"({"ID":13,"percentGacha":30})",
                                  R"({"ID":14,"percentGacha":60})",
                                  R"({"ID":15,"percentGacha":0})",
                                  R"({"ID":16,"percentGacha":50,"group":[{"spineID":16},{"spineID":161}]})",
                                  R"({"ID":17,"percentGacha":50,"group":[]})",
                              });
        LoadTables();
    }
    int Draw(bool* ok = nullptr) {
        int id = -1;
        bool picked = GameData::Instance().GetColorRandomID(id);
        if (ok) *ok = picked;
        return id;
    }
};

TEST(StateGachaPick, FirstThreeDrawsGiveTheFixedPrizes) {
    GachaWorld w;
    auto& game = GameData::Instance();
    for (int id : {11, 12, 121}) game.SetDressColorItem(id);  // fixed prizes ignore ownership
    EXPECT_EQ(w.Draw(), 11);
    EXPECT_FALSE(game.isColorDress);
    // The pick does not move the counter: only a revealed, paid draw does.
    EXPECT_EQ(w.Draw(), 11);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GachaTimes", 0), 0);
    game.CountGachaDraw();
    EXPECT_EQ(w.Draw(), 122);  // prize 12's first variant not owned yet
    EXPECT_TRUE(game.isRareDress);
    EXPECT_TRUE(game.isColorDress);
    game.CountGachaDraw();
    EXPECT_EQ(w.Draw(), 13);
    EXPECT_FALSE(game.isRareDress);
    game.CountGachaDraw();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GachaTimes"), 3);
    w.Draw();
    game.CountGachaDraw();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GachaTimes"), 3);
}

// With a seeded source, the draws follow percentGacha over the prizes not owned: 13 (30), 14 (60) and
// 12 (10, its variants 121/122 unowned). 11 is owned, 15 weighs 0, 16's only unowned entry is its own id
// and 17's group is empty, so none of those can come.
TEST(StateGachaPick, WeightedDrawFollowsTheWeightsOfUnownedPrizes) {
    GachaWorld w;
    auto& game = GameData::Instance();
    engine::PlayerPrefs::SetInt("GachaTimes", 3);
    for (int id : {11, 161}) game.SetDressColorItem(id);
    engine::Random::Seed(12345);
    std::map<int, int> seen;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        int id = w.Draw(&ok);
        ASSERT_TRUE(ok);
        ++seen[id];
        // Prize 12 comes as its first unowned group entry, which is its own id here.
        if (id == 12) {
            EXPECT_TRUE(game.isColorDress && game.isRareDress);
        }
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(12) + seen.count(13) + seen.count(14), 3u);
    // Expected shares 10 %, 30 %, 60 %; 4 standard deviations of a binomial over 6000 draws.
    auto near = [&](int id, double share) {
        double sd = std::sqrt(n * share * (1 - share));
        EXPECT_NEAR(seen[id], n * share, 4 * sd) << id;
    };
    near(12, 0.1);
    near(13, 0.3);
    near(14, 0.6);
}

TEST(StateGachaPick, NothingLeftToWinFailsWithZero) {
    GachaWorld w;
    auto& game = GameData::Instance();
    engine::PlayerPrefs::SetInt("GachaTimes", 3);
    for (int id : {11, 121, 122, 13, 14, 15, 161}) game.SetDressColorItem(id);
    bool ok = true;
    EXPECT_EQ(w.Draw(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(game.isRareDress);
    EXPECT_FALSE(game.isColorDress);
}

}  // namespace
