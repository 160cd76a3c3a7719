/*
 * Plays rewarded, interstitial and banner ads through the mediation SDK and turns the SDK's events
 * into game bookkeeping. InitAds must come first: it preloads ads, subscribes the lasting handlers
 * and starts the routine that reopens the retry gate. A play call that finds an ad ready
 * subscribes a request record to one SDK event and shows the ad; the payout happens later, when
 * that event arrives. Close and show-failure handlers then tell AdsController that no ad is
 * playing and request the next one. What lasts between these steps sits in State, which the
 * handlers reach through a weak pointer.
 */
#include "framework/ads/ADS_Mediation.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/ads/MediationSdk.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"

namespace Zelt {

namespace {
// Filled on first use. ReloadConfiguration assigns into this same object, so references handed out
// by InterstitialID and its siblings stay valid and then read the new ids.
engine::AdUnitIds& Units() {
    static engine::AdUnitIds ids = engine::ConfiguredAdUnits();
    return ids;
}

engine::MediationSdk& Sdk() { return engine::MediationSdk::Instance(); }

// A callback of a game feature must not take the frame down, nor stop the broadcasts after it.
void RunCallback(const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ADS_Mediation: the ") + what + " callback failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("ADS_Mediation: the ") + what + " callback failed");
    }
}

// One rewarded request: its scene and the caller's callback. It pays at most once, whatever the SDK raises.
struct RewardedRequest {
    std::string stimulateID;
    std::function<void()> callBack;
    bool paid = false;

    void OnRewardEarned(const std::string&) {
        if (paid) return;
        // Set before anything else runs, so a second reward event raised from inside the callback
        // or a broadcast finds the request already paid.
        paid = true;
        AdsController::Instance().PlaySucceed(stimulateID);
        AdsGameState::AddRewardAdAge();
        // The counters are written before the callback, so they hold even when it throws.
        RunCallback(callBack, "reward");
        EventCenter::Broadcast(AdInsertEventType::HomeInsert);
        EventCenter::Broadcast(AdInsertEventType::DressOrDiyPanelRewrad);
    }
};

// One interstitial request: the caller's callback, run when the interstitial comes on screen.
struct InterstitialRequest {
    std::function<void()> callBack;
    bool shown = false;

    void OnInterstitialShown(const std::string&) {
        if (shown) return;
        shown = true;
        AdsGameState::AddInsertAdAge();
        RunCallback(callBack, "interstitial");
        EventCenter::Broadcast(AdInsertEventType::HomeInsert);
        EventCenter::Broadcast(AdInsertEventType::DressOrDiyPanelInsert);
    }
};

const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// The bridge holds the only lasting strong reference; handlers lock it briefly. A failed lock
// therefore means that the bridge is gone.
struct ADS_Mediation::State {
    int rewardHandler = 0;      // subscription id in the SDK's reward event; 0: none
    int impressionHandler = 0;  // subscription id in the SDK's interstitial impression event; 0: none
    bool bannerWanted = true;
    bool bannerNotCreated = true;
    int gateTicks = 0;
    bool rewardGateOpen = true;
    bool initialised = false;
    // The interstitial last shown, until the SDK reports it closed or failed to show.
    std::shared_ptr<InterstitialRequest> shownInterstitial;
};

const std::string& ADS_Mediation::InterstitialID() { return Units().interstitial; }
const std::string& ADS_Mediation::BannerID() { return Units().banner; }
const std::string& ADS_Mediation::InstanceID() { return Units().rewarded; }
const std::string& ADS_Mediation::appKey() { return Units().appKey; }
void ADS_Mediation::ReloadConfiguration() { Units() = engine::ConfiguredAdUnits(); }

std::string ADS_Mediation::UnitLabel(const std::string& id) {
    if (!id.empty() && id == InstanceID()) return "InstanceID";
    if (!id.empty() && id == InterstitialID()) return "InterstitialID";
    if (!id.empty() && id == BannerID()) return "BannerID";
    return "(another unit)";
}

ADS_Mediation::ADS_Mediation() : state_(std::make_shared<State>()) {}
// The SDK's handlers and the gate routine hold only a weak reference: they fall silent with the bridge.
ADS_Mediation::~ADS_Mediation() = default;

bool ADS_Mediation::rewardGateOpen() const { return state_->rewardGateOpen; }
int ADS_Mediation::gateTicks() const { return state_->gateTicks; }
bool ADS_Mediation::bannerWanted() const { return state_->bannerWanted; }
bool ADS_Mediation::bannerNotCreated() const { return state_->bannerNotCreated; }
bool ADS_Mediation::hasRewardHandler() const { return state_->rewardHandler != 0; }
bool ADS_Mediation::hasImpressionHandler() const { return state_->impressionHandler != 0; }

void ADS_Mediation::InitAds() {
    // A second run would subscribe each handler again, and a single close would then be handled
    // twice.
    if (state_->initialised) return;
    state_->initialised = true;
    if (InstanceID().empty() || InterstitialID().empty() || BannerID().empty())
        engine::Log::Error("ADS_Mediation: the content configuration lacks ad unit ids (\"ads\" in config.json)");
    auto& sdk = Sdk();
    sdk.LoadPlugins(InstanceID());
    sdk.LoadPlugins(InterstitialID());
    sdk.LoadPlugins(BannerID());
    sdk.RequestRewarded(InstanceID(), true);
    sdk.RequestInterstitial(InterstitialID(), true);

    std::weak_ptr<State> weak = state_;
    sdk.anyAdLoaded.Subscribe([this, weak](const std::string&, double) {
        auto s = weak.lock();
        if (s && !s->bannerWanted) HideBanner();  // an ad that loads may bring the banner back
    });
    sdk.rewardedLoaded.Subscribe([weak](const std::string& id) {
        if (!weak.expired()) engine::Log::Info("激励广告源加载成功:" + UnitLabel(id));
    });
    sdk.interstitialLoaded.Subscribe([weak](const std::string& id) {
        if (!weak.expired()) engine::Log::Info("插屏广告源加载成功:" + UnitLabel(id));
    });
    sdk.rewardedLoadFailed.Subscribe([weak](const std::string& id, const std::string& error) {
        if (!weak.expired()) engine::Log::Info("激励广告源加载失败:" + UnitLabel(id) + " " + error);
    });
    sdk.interstitialLoadFailed.Subscribe([weak](const std::string& id, const std::string& error) {
        if (!weak.expired()) engine::Log::Info("插屏广告源加载失败:" + UnitLabel(id) + " " + error);
    });
    sdk.rewardedImpression.Subscribe([](const std::string&) {});
    sdk.interstitialImpression.Subscribe([weak](const std::string&) {
        if (!weak.expired()) AnalyticsSDK::Instance().EventTrack("InsertAdsSuc");
    });
    sdk.interstitialClicked.Subscribe([](const std::string&) {});
    // Closing does not pay: the reward has its own event. The reward handler stays subscribed
    // here, so a reward that arrives after the close is still paid, until the next rewarded
    // request removes it.
    sdk.rewardedClosed.Subscribe([weak](const std::string&) {
        if (weak.expired()) return;
        AdsController::Instance().OnCloseRewardVideo();
        // The unit gets its next video (the SDK ignores this while one is loading or ready).
        Sdk().RequestRewarded(InstanceID(), true);
    });
    sdk.interstitialClosed.Subscribe([weak](const std::string&) {
        if (weak.expired()) return;
        auto& data = CommonData::Instance();
        data.insertTimer = 0;
        data.canPlayInsert = false;
        AdsController::Instance().OnCloseInterVideo();
        if (auto s = weak.lock()) s->shownInterstitial.reset();
        EventCenter::Broadcast(AdInsertEventType::HomeInsert);
        EventCenter::Broadcast(AdInsertEventType::DressOrDiyPanelInsert);
        Sdk().RequestInterstitial(InterstitialID(), true);
    });
    sdk.rewardedClicked.Subscribe([weak](const std::string&) {
        if (!weak.expired()) AdsController::Instance().OnClickRewardVideo();
    });
    sdk.rewardedAllLoaded.Subscribe([weak](const std::string& id, bool ok) {
        if (!weak.expired()) engine::Log::Info(std::string("激励整个广告位加载结果：") + TrueFalse(ok) + " " + UnitLabel(id));
    });
    sdk.interstitialAllLoaded.Subscribe([weak](const std::string& id, bool ok) {
        if (!weak.expired()) engine::Log::Info(std::string("插屏整个广告位加载结果：") + TrueFalse(ok) + " " + UnitLabel(id));
    });
    sdk.anyAdClicked.Subscribe([](const std::string&) {});
    // A video that was reported ready but could not be shown never pays and never closes: the Java side
    // must hear that no ad is playing, and the player that nothing will come.
    sdk.rewardedShowFailed.Subscribe([weak](const std::string&, const std::string& why) {
        if (weak.expired()) return;
        engine::Log::Warning("ADS_Mediation: the rewarded video could not be shown: " + why);
        AdsController::Instance().OnCloseRewardVideo();
        AdsController::Instance().ShowLoading({});
        Sdk().RequestRewarded(InstanceID(), true);
    });
    sdk.interstitialShowFailed.Subscribe([weak](const std::string&, const std::string& why) {
        if (weak.expired()) return;
        engine::Log::Warning("ADS_Mediation: the interstitial could not be shown: " + why);
        // Without this reset PlayInsertAds would go on treating the failed interstitial as on its
        // way and refuse later requests.
        if (auto s = weak.lock()) s->shownInterstitial.reset();
        AdsController::Instance().OnCloseInterVideo();
        Sdk().RequestInterstitial(InterstitialID(), true);
    });

    // The gate routine is the only code that reopens a shut gate, so the launcher must exist
    // before InitAds runs.
    if (GameLanuch* host = GameLanuch::_instance.get())
        host->StartRoutine(RewardRetryGateRoutine(state_));
    else
        engine::Log::Error("ADS_Mediation: no launcher to run the rewarded retry gate on");
}

// The weak pointer is taken by value because the coroutine outlives the call that creates it. The
// strong reference locked in each pass ends with that pass, so the state is not kept alive during
// the wait.
engine::Routine ADS_Mediation::RewardRetryGateRoutine(std::weak_ptr<State> weak) {
    for (;;) {
        co_await engine::Seconds{1.0f};
        auto s = weak.lock();
        if (!s) co_return;
        // Ticks count only while the gate is shut, on a clock that does not restart when it shuts.
        // A gate shut 0.3 s after a tick sees ticks 0.7 s and 1.7 s later and opens on the second.
        if (!s->rewardGateOpen && ++s->gateTicks >= 2) {
            s->rewardGateOpen = true;
            s->gateTicks = 0;
        }
    }
}

// Returns true only when a video was started; the callback then waits for the reward event. On
// false the callback is dropped and the player has seen the toast.
bool ADS_Mediation::PlayStimulateAds(std::function<void()> callback, const std::string& scene,
                                     DontRequireLocation location) {
    auto request = std::make_shared<RewardedRequest>();
    request->stimulateID = scene;
    request->callBack = std::move(callback);
    auto& sdk = Sdk();
    // At most one request may listen for a reward. With the old handler left in place, one reward
    // event would pay both requests.
    if (state_->rewardHandler) {
        sdk.rewardedReward.Unsubscribe(state_->rewardHandler);
        state_->rewardHandler = 0;
    }
    auto& ads = AdsController::Instance();
    // Refused without asking the SDK and without touching gateTicks, so repeated taps do not
    // prolong the wait.
    if (!state_->rewardGateOpen) {
        ads.ShowLoading(scene);
        return false;
    }
    if (sdk.IsRewardedReady(InstanceID())) {
        CommonData::Instance().IsPlayingSimulateAd = true;
        ads.StartPlayStimulate(scene);
        // Subscribed before the show call, so a reward raised during that call is not lost. The
        // lambda shares ownership of the request, which keeps it alive after this method returns.
        state_->rewardHandler =
            sdk.rewardedReward.Subscribe([request](const std::string& text) { request->OnRewardEarned(text); });
        sdk.ShowRewarded(InstanceID(), scene);
        TrackPlayAds(AdsType::REWARDS);
        ads.PlayingAds(true);
        return true;
    }
    ads.ShowLoading(scene);
    // With no video ready the gate shuts, which gives the reload requested below some time before
    // another attempt reaches the SDK.
    state_->rewardGateOpen = false;
    if (location != DontRequireLocation::None)
        AnalyticsSDK::Instance().EventTrack("DontRequireRewardAds", "adscene", AdName(location));
    sdk.RequestRewarded(InstanceID(), true);
    return false;
}

void ADS_Mediation::PlayInsertAds(std::function<void()> callback, const std::string& scene) {
    auto request = std::make_shared<InterstitialRequest>();
    request->callBack = std::move(callback);
    auto& data = CommonData::Instance();
    if (!data.canPlayInsert) return;
    // An interstitial shown but not yet on screen keeps its handler: dropping it would lose that ad's
    // callback, age count and broadcasts. The SDK shows one ad at a time, so this request has nothing to show.
    if (auto& shown = state_->shownInterstitial; shown && !shown->shown) {
        engine::Log::Info("ADS_Mediation: an interstitial is already on its way");
        return;
    }
    auto& sdk = Sdk();
    // A handler can remain from an interstitial that failed to show. Left subscribed, it would
    // take the next ad's impression for its own and run the old callback.
    if (state_->impressionHandler) {
        sdk.interstitialImpression.Unsubscribe(state_->impressionHandler);
        state_->impressionHandler = 0;
    }
    engine::Log::Info("play  Insert_ad");
    // canPlayInsert stays set on this path, so a later call can try again once an ad has loaded.
    if (!sdk.IsInterstitialReady(InterstitialID())) {
        sdk.RequestInterstitial(InterstitialID(), true);
        return;
    }
    data.IsPlayingInsertAd = true;
    data.canPlayInsert = false;
    state_->impressionHandler = sdk.interstitialImpression.Subscribe(
        [request](const std::string& text) { request->OnInterstitialShown(text); });
    // Stored before the show call: a failure raised during that call must find the request here to
    // clear it, or it would stay pending.
    state_->shownInterstitial = request;
    sdk.ShowInterstitial(InterstitialID(), scene);
    TrackPlayAds(AdsType::INSERT);
    auto& ads = AdsController::Instance();
    ads.PlayingAds(true);
    ads.PlayInsertSucceed(scene);
}

// The position counts only when the banner is created. ShowBanner(1) creates it at TopLeft; a
// later ShowBanner(2) merely makes it visible again, still at TopLeft.
void ADS_Mediation::ShowBanner(int position) {
    state_->bannerWanted = true;
    if (state_->bannerNotCreated) {
        Sdk().CreateBanner(BannerID(),
                           position == 1 ? engine::BannerPosition::TopLeft : engine::BannerPosition::TopCenter);
        state_->bannerNotCreated = false;
    } else {
        Sdk().SetBannerVisible(BannerID(), true);
    }
}

void ADS_Mediation::HideBanner() {
    // Stays false until the next ShowBanner; meanwhile the anyAdLoaded handler calls this method
    // again after each load.
    state_->bannerWanted = false;
    Sdk().SetBannerVisible(BannerID(), false);
}

// The ad type is not reported: rewarded videos and interstitials send the same event. An open
// GachaPanel is sent under its own name, a panel outside the list as an empty scene.
void ADS_Mediation::TrackPlayAds(AdsType) {
    if (!Tools::MarkFilter()) return;
    const std::string& open = CommonData::Instance().CurOpenPanelName;
    std::string scene;
    for (const char* name : {"DressPanel", "RoomPanel", "GachaPanel", "MakerPanel", "SignPanel", "FriendPanel"}) {
        if (open == name) {
            scene = name;
            break;
        }
    }
    AnalyticsSDK::Instance().EventTrack("PlayAds", std::map<std::string, std::any>{{"scene", scene}});
}

}  // namespace Zelt

// Needs no ADS_Mediation instance: the unit id is static and the report goes straight to the SDK.
void EntryAdScene::EntryRewardAdScenario(RewardScene scene) {
    engine::MediationSdk::Instance().ReportRewardedScenario(Zelt::ADS_Mediation::InstanceID(), Zelt::AdName(scene));
}

void EntryAdScene::EntruInsertAdScenario(InsertScene scene) {
    engine::MediationSdk::Instance().ReportInterstitialScenario(Zelt::ADS_Mediation::InterstitialID(),
                                                                Zelt::AdName(scene));
}
