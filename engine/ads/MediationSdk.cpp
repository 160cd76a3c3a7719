#include "engine/core/FileRead.h"
#include "engine/ads/MediationSdk.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Services.h"
#include "engine/time/Engine.h"

namespace engine {
namespace {
// One stand-in per engine run: its scripts, queued events and recorded calls go with the engine.
struct SdkSlot {
    std::unique_ptr<MediationSdk> sdk;
};
std::unique_ptr<MediationSdk>& Slot() { return CurrentServices().Get<SdkSlot>().sdk; }
}  // namespace

MediationSdk& MediationSdk::Instance() {
    auto& s = Slot();
    if (!s) s = std::make_unique<MediationSdk>();
    return *s;
}
void MediationSdk::Reset() { Slot() = std::make_unique<MediationSdk>(); }

AdUnitScript& MediationSdk::Script(const std::string& unit) { return U(unit).script; }
void MediationSdk::SetReady(const std::string& unit, bool ready) { U(unit).ready = ready; }

void MediationSdk::Record(std::string name, std::vector<std::string> args) {
    calls_.push_back({std::move(name), std::move(args)});
}
std::size_t MediationSdk::CountCalls(std::string_view name) const {
    return std::size_t(std::count_if(calls_.begin(), calls_.end(), [&](const SdkCall& c) { return c.name == name; }));
}

void MediationSdk::After(int frames, std::function<void()> fire) {
    Engine* e = Engine::Current();
    std::int64_t now = e ? e->frame() : pumps_;
    pending_.push_back({now + std::max(frames, 1), order_++, std::move(fire)});
}

void MediationSdk::Pump() {
    Engine* e = Engine::Current();
    std::int64_t now = e ? e->frame() : pumps_ + 1;
    ++pumps_;
    // Events raised by handlers are scheduled for a later frame, never this pass.
    std::vector<Pending> due, keep;
    for (auto& p : pending_) (p.due <= now ? due : keep).push_back(std::move(p));
    pending_ = std::move(keep);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& p : due) p.fire();
}

void MediationSdk::LoadPlugins(const std::string& unit) { Record("LoadPlugins", {unit}); }

void MediationSdk::Load(const std::string& unit, bool rewarded) {
    Unit& u = U(unit);
    if (u.ready || u.loading) return;
    u.loading = true;
    After(u.script.loadFrames, [this, unit, rewarded] {
        Unit& x = U(unit);
        x.loading = false;
        if (x.script.loadSucceeds) {
            x.ready = true;
            (rewarded ? rewardedLoaded : interstitialLoaded).Raise(unit);
            Loaded(unit);
            (rewarded ? rewardedAllLoaded : interstitialAllLoaded).Raise(unit, true);
        } else {
            (rewarded ? rewardedLoadFailed : interstitialLoadFailed).Raise(unit, x.script.loadError);
            (rewarded ? rewardedAllLoaded : interstitialAllLoaded).Raise(unit, false);
        }
    });
}

void MediationSdk::Loaded(const std::string& unit) {
    if (bannerCreated_ && !bannerVisible_ && U(bannerUnit_).script.bannerReappearsOnLoad) bannerVisible_ = true;
    anyAdLoaded.Raise(unit, 1.0);
}

void MediationSdk::RequestRewarded(const std::string& unit, bool option) {
    Record("RequestRewarded", {unit, option ? "true" : "false"});
    Load(unit, true);
}
void MediationSdk::RequestInterstitial(const std::string& unit, bool option) {
    Record("RequestInterstitial", {unit, option ? "true" : "false"});
    Load(unit, false);
}
bool MediationSdk::IsRewardedReady(const std::string& unit) {
    Record("IsRewardedReady", {unit});
    return U(unit).ready;
}
bool MediationSdk::IsInterstitialReady(const std::string& unit) {
    Record("IsInterstitialReady", {unit});
    return U(unit).ready;
}

void MediationSdk::Show(const std::string& unit, const std::string& scene, bool rewarded) {
    Unit& u = U(unit);
    if (!u.ready || u.script.showFails || showing_) {
        std::string why = !u.ready ? "not ready" : showing_ ? "another ad is showing" : "show failed";
        After(1, [this, unit, why, rewarded] { (rewarded ? rewardedShowFailed : interstitialShowFailed).Raise(unit, why); });
        return;
    }
    u.ready = false;
    showing_ = true;
    // Unit ids are configuration the log never shows.
    Log::Info(std::string("MediationSdk: show ") + (rewarded ? "rewarded" : "interstitial") + " (" + scene + ")");
    After(1, [this, unit, rewarded] {
        (rewarded ? rewardedImpression : interstitialImpression).Raise(unit);
        if (U(unit).script.click) {
            (rewarded ? rewardedClicked : interstitialClicked).Raise(unit);
            anyAdClicked.Raise(unit);
        }
    });
    After(2, [this, unit, rewarded] {
        if (rewarded && U(unit).script.watchToEnd) rewardedReward.Raise(unit);
        showing_ = false;
        (rewarded ? rewardedClosed : interstitialClosed).Raise(unit);
        if (U(unit).script.reloadAfterShow) Load(unit, rewarded);
    });
}

void MediationSdk::ShowRewarded(const std::string& unit, const std::string& scene) {
    Record("ShowRewarded", {unit, scene});
    Show(unit, scene, true);
}
void MediationSdk::ShowInterstitial(const std::string& unit, const std::string& scene) {
    Record("ShowInterstitial", {unit, scene});
    Show(unit, scene, false);
}

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    Record("CreateBanner", {unit, position == BannerPosition::TopLeft ? "TopLeft" : "TopCenter"});
    bannerCreated_ = true;
    bannerUnit_ = unit;
    bannerPosition_ = position;
    After(U(unit).script.loadFrames, [this, unit] {
        if (!U(unit).script.loadSucceeds) return;
        bannerVisible_ = true;
        bannerLoaded.Raise(unit);
        Loaded(unit);
    });
}

void MediationSdk::SetBannerVisible(const std::string& unit, bool visible) {
    Record("SetBannerVisible", {unit, visible ? "true" : "false"});
    if (bannerCreated_) bannerVisible_ = visible;
}

void MediationSdk::ReportRewardedScenario(const std::string& unit, const std::string& scenario) {
    Record("ReportRewardedScenario", {unit, scenario});
}
void MediationSdk::ReportInterstitialScenario(const std::string& unit, const std::string& scenario) {
    Record("ReportInterstitialScenario", {unit, scenario});
}

void InstallAds(Engine& engine) {
    engine.AddHook(Phase::Input, [](float) { MediationSdk::Instance().Pump(); });
}

AdUnitIds ConfiguredAdUnits() {
    AdUnitIds ids;
    std::string text;
    if (!ReadFileChecked(Paths::ContentPath() + "/config.json", text) || !JsonDepthWithin(text)) return ids;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ads") || !j["ads"].is_object()) return ids;
    auto get = [&](const char* k) {
        const auto& a = j["ads"];
        return a.contains(k) && a[k].is_string() ? a[k].get<std::string>() : std::string();
    };
    ids.appKey = get("appKey");
    ids.rewarded = get("rewardedUnit");
    ids.interstitial = get("interstitialUnit");
    ids.banner = get("bannerUnit");
    return ids;
}

}  // namespace engine
