/*
 * Fills the ad facade's hooks with lambdas that fetch the game singletons when they run, so
 * installing them creates neither GameData nor TaskData.
 */
#include "state/StateHooks.h"

#include "engine/core/Saturating.h"
#include "framework/ads/AdsController.h"
#include "state/GameData.h"
#include "state/TaskData.h"

void InstallStateHooks() {
    auto& h = Zelt::AdsGameState::Current();
    h.addRewardAdAge = [] {
        // Read, add one, write back; the saturating add keeps a full counter from wrapping.
        auto& g = GameData::Instance();
        g.Age_RewardADS(engine::SaturatingAdd(g.Age_RewardADS(), 1));
    };
    h.addInsertAdAge = [] {
        auto& g = GameData::Instance();
        g.Age_InsertADS(engine::SaturatingAdd(g.Age_InsertADS(), 1));
    };
    h.addAdTaskTime = [] {
        auto& t = TaskData::Instance();
        t.addADSTimes(engine::SaturatingAdd(t.addADSTimes(), 1));
    };
    h.setFirstRewardID = [](int id) { GameData::Instance().SetFirstRewardID(id); };
}
