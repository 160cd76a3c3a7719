// What the ad facade reports lands in the player state once the state's hooks are installed.
#include <gtest/gtest.h>

#include "framework/ads/AdsController.h"
#include "state/StateHooks.h"
#include "StateWorld.h"

TEST(StateHooks, AdCountersReachThePlayerState) {
    statetest::StateWorld w;
    InstallStateHooks();
    auto& game = GameData::Instance();
    int reward = game.Age_RewardADS(), insert = game.Age_InsertADS();
    Zelt::AdsGameState::AddRewardAdAge();
    Zelt::AdsGameState::AddInsertAdAge();
    Zelt::AdsGameState::AddInsertAdAge();
    EXPECT_EQ(game.Age_RewardADS(), reward + 1);
    EXPECT_EQ(game.Age_InsertADS(), insert + 2);
}
