#pragma once
// Interstitial pacing. Two gates, each a one-second routine on the launcher that opens its gate after a
// number of seconds: the home gate (run by the hub while it exists, 60 s) and the dress/room gate (run by the
// dressing panel and the scene editor while they exist: 90 s until it has opened once, 60 s from then on,
// 90 s again after a rewarded video). After every ad the implementations broadcast AdInsertEventType values
// and the recover operations shut the gates and restart their counts. Every interstitial of the game
// reaches the ad implementation through PlayDirectInsert. AdsInsert also records where the last requests
// came from and keeps the gacha's rare-draw count.
//
// A screen that runs a gate calls AttachHomeGate / AttachDressOrDiyGate when it is built (routine on the
// launcher plus the recover listeners) and the matching Detach when it is destroyed.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/ads/AdsTypes.h"
#include "framework/singleton/Singleton.h"
#include "engine/core/Object.h"

namespace engine {
class Routine;
}

// Tracked: its bus listeners read as gone once it is dropped.
class AdsInsert : public engine::Tracked {
public:
    static AdsInsert& Instance() { return SingleTon<AdsInsert>::Instance(); }

    // --- Home gate ---
    int homeSeconds = 0;
    int homeInterval = 60;
    bool homeCanInsert = false;
    bool homeRunning = true;

    // --- Dress/room gate ---
    int interval60 = 60;
    int intervl90 = 90;
    bool dressOrDiyRunning = true;
    int dressOrDiyInsertTimer = 90;  // seconds until the gate opens next
    bool dressOrDiyCanInsert = false;
    int dressOrDiyCurrentInsertTimer = 0;

    // --- Where the last requests came from (nothing reads them) ---
    ::RewardLocation _RewardLocation = ::RewardLocation::unlockitem;
    ::InsertLocation _InsertLocation = ::InsertLocation::HomePanel;
    ::AdCoinTransForm _AdCoinTransForm = ::AdCoinTransForm::None;
    // The same field under the name later screens use.
    ::RewardLocation& RewardLocation() { return _RewardLocation; }

    // Rare gacha draws: preference "GaChaRare" (default 0), read and written on every access.
    int Rare() const;
    void SetRare(int value) const;

    // --- Requests (every caller passes an empty callback and an InsertScene name) ---
    // Raises the interstitial permission, then asks the installed ad implementation.
    void PlayDirectInsert(std::function<void()> callback, const std::string& scene);
    // Through the home gate / the dress/room gate: nothing while it is shut.
    void HomePlayInsert(std::function<void()> callback, const std::string& scene);
    void DressOrDiyPlayIntervlInsert(std::function<void()> callback, const std::string& scene);

    // --- Gate routines (started on the launcher by the caller) ---
    engine::Routine HomeSwitchAdInsert();
    void StopHomeSwitchAdInsertCoroutine();
    engine::Routine DressorDiySwtichAdInsert();
    void StopDressorDiySwtichAdInsert();

    // --- Recover operations (listeners of AdInsertEventType) ---
    void HomeInsertRecover();
    void DressOrDiyInsertRecover();
    void DressOrDiyInsert_PlayRewardRecover();

    // --- For the screens that run a gate ---
    // Starts the home gate on the launcher and listens to HomeInsert.
    void AttachHomeGate();
    void DetachHomeGate();
    // Starts the dress/room gate on the launcher and listens to DressOrDiyPanelInsert and DressOrDiyPanelRewrad.
    void AttachDressOrDiyGate();
    void DetachDressOrDiyGate();

private:
    // A started routine carries the generation it was started with and ends, without counting, at its first
    // wake after a stop or a newer start: a stopped gate counts no further and a restart never runs two.
    static engine::Routine HomeGate(std::uint64_t generation);
    static engine::Routine DressOrDiyGate(std::uint64_t generation);
    std::uint64_t homeGeneration_ = 0;
    std::uint64_t dressOrDiyGeneration_ = 0;
    // Listeners added by the Attach calls still in place (a Detach without an Attach removes nothing).
    int homeAttached_ = 0;
    int dressOrDiyAttached_ = 0;
};
