#pragma once
// The ad facade: AdsController holds the installed IAds implementation and the bookkeeping both
// implementations share (persisted ad counters, the interstitial timer reset, the daily ad-task counter, the
// "no ad" toast, and telling the app's Java side whether an ad is on screen). SDKManager::Init, the fifth
// FrameWorkInit handler, installs the debug simulator when the launcher's isDebug is set and the mediation
// bridge otherwise.
#include <functional>
#include <memory>
#include <string>

#include "framework/ads/IAds.h"
#include "framework/singleton/Singleton.h"

namespace Zelt {

// What the ad services change in the game's player state. The framework cannot see the game's classes, so
// the state library fills these at start-up; an empty hook does nothing.
struct AdsGameState {
    std::function<void()> addRewardAdAge;       // GameData.Age_RewardADS + 1
    std::function<void()> addInsertAdAge;       // GameData.Age_InsertADS + 1
    std::function<void()> addAdTaskTime;        // TaskData.addADSTimes + 1
    std::function<void(int)> setFirstRewardID;  // GameData::SetFirstRewardID(id)

    static AdsGameState& Current();
    // Runs a hook when it is set.
    static void AddRewardAdAge();
    static void AddInsertAdAge();
    static void AddAdTaskTime();
    static void SetFirstRewardID(int id);
};

// The framework's ad counters in the preferences store (not the game's GameData).
class GameData {
public:
    static GameData& Instance() { return SingleTon<GameData>::Instance(); }

    int insertAdsNumCache = -1;     // -1: not read yet
    int stimulateAdsNumCache = -1;  // -1: not read yet

    // Rewarded videos that paid out: preference "StimulateAdsNum", read once, written through.
    int StimulateAdsNum();
    void SetStimulateAdsNum(int value);
    // Interstitials shown: preference "IntsertAdsNum", read once, written through.
    int IntsertAdsNum();
    void SetIntsertAdsNum(int value);
};

class AdsController {
public:
    static AdsController& Instance() { return SingleTon<AdsController>::Instance(); }

    // The installed implementation; null until Init.
    IAds* AdsInstance() const { return adsInstance_.get(); }
    void SetAdsInstance(std::unique_ptr<IAds> ads) { adsInstance_ = std::move(ads); }
    // The app's Android bridge class: the application id + ".VessaCallAndroid".
    std::string androidBridge;

    // Installs `ads` and prepares it, once: a second call changes nothing (and drops `ads`).
    void Init(std::unique_ptr<IAds> ads);
    // Tells the Java side whether an ad is on screen (static "PlayintAds" of the bridge class).
    void PlayingAds(bool playing);
    // A rewarded video paid out: interstitial timer 0 and permission off, StimulateAdsNum + 1, the daily
    // ad-task counter + 1.
    void PlaySucceed(const std::string& scene);
    // An interstitial was shown: IntsertAdsNum + 1.
    void PlayInsertSucceed(const std::string& scene);
    // The toast 10033: no rewarded video can be played now.
    void ShowLoading(const std::string& scene);
    void OnCloseRewardVideo();
    void OnCloseInterVideo();
    // Hooks for analytics; they do nothing.
    void RequestStimulate(const std::string&) {}
    void StartPlayStimulate(const std::string&) {}
    void OnClickRewardVideo() {}

private:
    std::unique_ptr<IAds> adsInstance_;
};

class SDKManager {
public:
    static SDKManager& Instance() { return SingleTon<SDKManager>::Instance(); }
    // The fifth FrameWorkInit handler: the simulator when the launcher's isDebug is set, else the bridge.
    void Init();
};

// Installs the ad services: SDKManager::Init into the launcher's SDKManager start-up slot and the two ad
// windows' panel types. The app calls it once at boot (after the framework's registration).
void RegisterAdsServices();

}  // namespace Zelt
