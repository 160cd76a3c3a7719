#pragma once
// The game's start class: the one implementer of the launcher's start interface. InitGame counts the launch,
// installs the asset loader and hooks the game to the bus; on FrameWorkLanuch, Start prepares the record
// folders, loads every content table and opens the title screen; the focus handlers follow the player out
// of the app and back (music, and the tasks or praise reward earned while away). It keeps no state of its
// own beyond the reused praise-reward callback.
#include <string>

#include "framework/launcher/IGame.h"
#include "state/start/RewardPtrs.h"
#include "engine/core/Object.h"

// Tracked: its bus listeners read as gone once it is dropped.
class GameInit : public Zelt::IGame, public engine::Tracked {
public:
    GameInit() = default;
    ~GameInit() override;

    // The start interface's operation: TotalOpenGameCount + 1, the AssetBundleLoader, the bus listeners
    // (FrameWorkLanuch, OnAppBack, OnAppHome, EventTpyeAge.openAgePanel), the analytics platform.
    void InitGame() override;

    // On FrameWorkLanuch: "RoomSave" and "BodySave" under the persistent data folder, every content table,
    // IsChina, the title screen.
    void Start();
    // The app regained focus after `secondsAway`: acts once on MakerCommonData.ExitGameID (3 and 4 after more
    // than 3 s, 5 and 6 after more than 5 s), then resumes the music when sound is on.
    void OnAppBack(float secondsAway);
    // The app lost focus: the music stops.
    void OnAppHome();
    // Heard on EventTpyeAge.openAgePanel; reads GameData.OpenedAgePanel and opens nothing.
    void OnOpenAgePanel();
    void SetAnalyticsPlatform();
    // Owns every garment of the global "PraiseReward" and shows them one after another in "QueueRewardPanel".
    void GrantPraiseReward();
    // The reward queue's close callback: completes task 4.
    void OnPraiseRewardClosed(const std::string& name);

    // The leave reasons of ExitGameID that OnAppBack acts on, and how long the player must stay away (more
    // than this many seconds) for each.
    static constexpr float kShortAway = 3.0f;  // 3 picture shared, 4 store page for rating
    static constexpr float kLongAway = 5.0f;   // 5 contact link, 6 praise link
    // No reason recorded (the value at start and after OnAppBack has acted).
    static constexpr int kNoExitReason = -1;

private:
    RewardQueueClosed praiseClosed_;  // made on first use, then reused
    bool listening_ = false;
};
