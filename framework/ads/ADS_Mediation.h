#pragma once
// The release implementation of IAds over the ad-mediation SDK (engine/ads): rewarded videos, interstitials
// and one banner for the three ad units of the content configuration. It subscribes to the SDK's events
// once, keeps at most one pending reward handler and one pending interstitial handler, guards rewarded
// requests with a short retry gate (shut for one to two seconds after a request found no video), reloads a
// unit that had nothing ready, hides the banner again when an ad load would bring it back, and turns the
// SDK's results into AdsController's bookkeeping, the game's age counters and the AdInsertEventType
// broadcasts that pace interstitials.
//
// The unit ids and the app key come from the content configuration and are never logged: log lines name a
// unit by its role ("InstanceID", "InterstitialID", "BannerID").
#include <functional>
#include <memory>
#include <string>

#include "framework/ads/IAds.h"
#include "framework/singleton/Singleton.h"

namespace engine {
class Routine;
}

namespace Zelt {

class ADS_Mediation : public IAds {
public:
    // Class-level configuration, read once from the content configuration ("ads" of config.json).
    static const std::string& InterstitialID();
    static const std::string& BannerID();
    static const std::string& InstanceID();
    static const std::string& appKey();  // the bridge itself never reads it
    // Reads the configuration again (tests that change the content folder).
    static void ReloadConfiguration();

    ADS_Mediation();
    ~ADS_Mediation() override;

    // Ticks after which a shut retry gate opens.
    int targetTime() const { return 2; }
    bool rewardGateOpen() const;
    int gateTicks() const;
    bool bannerWanted() const;
    bool bannerNotCreated() const;
    // Whether a reward / impression handler of an earlier request is still subscribed.
    bool hasRewardHandler() const;
    bool hasImpressionHandler() const;

    void InitAds() override;
    bool PlayStimulateAds(std::function<void()> callback, const std::string& scene,
                          DontRequireLocation location) override;
    void PlayInsertAds(std::function<void()> callback, const std::string& scene) override;
    void ShowBanner(int position) override;
    void HideBanner() override;

    // A unit id as the log may show it: its role, never the id itself.
    static std::string UnitLabel(const std::string& id);

private:
    struct State;
    // Shared with the SDK handlers and the gate routine, which outlive nothing: they check it is alive.
    std::shared_ptr<State> state_;
    static engine::Routine RewardRetryGateRoutine(std::weak_ptr<State> state);
    static void TrackPlayAds(AdsType type);
};

}  // namespace Zelt

// Reports to the SDK where the player enters a place that can show an ad (also in a debug build).
class EntryAdScene {
public:
    static EntryAdScene& Instance() { return SingleTon<EntryAdScene>::Instance(); }
    void EntryRewardAdScenario(RewardScene scene);
    void EntruInsertAdScenario(InsertScene scene);
};
