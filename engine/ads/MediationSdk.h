#pragma once
// Stand-in of the ad-mediation SDK: the calls the game makes for its three ad units (rewarded video,
// interstitial, banner) and the events the SDK raises back. Readiness and the viewer's behaviour are
// scripted per unit; every call is recorded; every event is raised on the main thread in a later frame
// (InstallAds pumps them at the start of each frame).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

class Engine;

// A multicast event of engine Actions; handlers are removed by the id Subscribe gave (or by an equal Action).
// A handler bound to an object that has been freed is skipped and dropped.
template <class... Args>
class SdkEvent {
public:
    using Handler = Action<Args...>;
    int Subscribe(Handler h) {
        handlers_.push_back({next_, std::move(h)});
        return next_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    void Unsubscribe(const Handler& h) {
        std::erase_if(handlers_, [&h](const auto& e) { return e.second == h; });
    }
    std::size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }
    // Walks the handlers as they were when the event was raised.
    void Raise(Args... args) {
        auto copy = handlers_;
        bool gone = false;
        for (auto& [id, h] : copy) {
            if (h.TargetGone()) {
                gone = true;
                continue;
            }
            h(args...);
        }
        if (gone) std::erase_if(handlers_, [](const auto& e) { return e.second.TargetGone(); });
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int next_ = 1;
};

enum class BannerPosition { TopLeft, TopCenter };

// What the stand-in does for one ad unit.
struct AdUnitScript {
    bool loadSucceeds = true;         // a request loads an ad (else the load fails with loadError)
    std::string loadError = "no fill";
    int loadFrames = 1;               // frames from a request to its load result (at least 1)
    bool reloadAfterShow = true;      // a shown ad is replaced by a new request once it closes
    bool watchToEnd = true;           // rewarded: the viewer earns the reward before closing
    bool click = false;               // the viewer taps the ad
    bool showFails = false;           // a show of a ready ad fails (the ad stays ready)
    bool bannerReappearsOnLoad = true;  // any ad that loads shows a hidden banner again
};

struct SdkCall {
    std::string name;  // "LoadPlugins", "RequestRewarded", "ShowRewarded", "CreateBanner", ...
    std::vector<std::string> args;
};

class MediationSdk {
public:
    static MediationSdk& Instance();
    // Forgets every script, state, recorded call, pending event and handler.
    static void Reset();

    // Scripting (tests, the debug configuration)
    AdUnitScript& Script(const std::string& unit);
    void SetReady(const std::string& unit, bool ready);

    // Calls of the game
    void LoadPlugins(const std::string& unit);
    void RequestRewarded(const std::string& unit, bool option);
    void RequestInterstitial(const std::string& unit, bool option);
    bool IsRewardedReady(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit);
    void ShowRewarded(const std::string& unit, const std::string& scene);
    void ShowInterstitial(const std::string& unit, const std::string& scene);
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerVisible(const std::string& unit, bool visible);
    void ReportRewardedScenario(const std::string& unit, const std::string& scenario);
    void ReportInterstitialScenario(const std::string& unit, const std::string& scenario);

    // Events (each carries the unit's id)
    SdkEvent<const std::string&, double> anyAdLoaded;
    SdkEvent<const std::string&> rewardedLoaded, interstitialLoaded;
    SdkEvent<const std::string&, const std::string&> rewardedLoadFailed, interstitialLoadFailed;
    SdkEvent<const std::string&> rewardedImpression, interstitialImpression;
    SdkEvent<const std::string&, const std::string&> rewardedShowFailed, interstitialShowFailed;
    SdkEvent<const std::string&> rewardedClicked, interstitialClicked, anyAdClicked;
    SdkEvent<const std::string&> rewardedReward;
    SdkEvent<const std::string&> rewardedClosed, interstitialClosed;
    SdkEvent<const std::string&, bool> rewardedAllLoaded, interstitialAllLoaded;
    SdkEvent<const std::string&> bannerLoaded;

    // State, for tests
    bool bannerCreated() const { return bannerCreated_; }
    bool bannerVisible() const { return bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    bool showing() const { return showing_; }
    const std::vector<SdkCall>& Calls() const { return calls_; }
    std::size_t CountCalls(std::string_view name) const;

    // Raises the events that are due (InstallAds runs this every frame).
    void Pump();
    bool pending() const { return !pending_.empty(); }

private:
    struct Unit {
        AdUnitScript script;
        bool ready = false;
        bool loading = false;
    };
    struct Pending {
        std::int64_t due;
        std::uint64_t order;
        std::function<void()> fire;
    };
    Unit& U(const std::string& unit) { return units_[unit]; }
    void Record(std::string name, std::vector<std::string> args);
    void After(int frames, std::function<void()> fire);
    void Load(const std::string& unit, bool rewarded);
    void Show(const std::string& unit, const std::string& scene, bool rewarded);
    void Loaded(const std::string& unit);

    std::map<std::string, Unit> units_;
    std::vector<SdkCall> calls_;
    std::vector<Pending> pending_;
    std::uint64_t order_ = 0;
    std::int64_t pumps_ = 0;
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
    bool showing_ = false;
    std::string bannerUnit_;
    BannerPosition bannerPosition_ = BannerPosition::TopLeft;
};

// Hooks the SDK's events into the frame loop (start of every frame).
void InstallAds(Engine& engine);

// The ad unit ids and app key of the content configuration (content/config.json, "ads").
struct AdUnitIds {
    std::string appKey, rewarded, interstitial, banner;
};
AdUnitIds ConfiguredAdUnits();

}  // namespace engine
