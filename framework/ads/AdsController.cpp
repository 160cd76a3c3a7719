/*
 * Connects game code to the installed ad implementation and keeps the ad counters. SDKManager
 * picks the implementation and AdsController::Init installs it; from then on the implementation
 * calls back into AdsController to report starts, payouts and closes. AdsGameState forwards age
 * and task updates to hooks supplied by the running game.
 */
#include "framework/ads/AdsController.h"

#include "engine/core/Saturating.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/ADS_TestSDK.h"
#include "framework/ads/AdsAskPanel.h"
#include "framework/ads/Analytics.h"
#include "framework/ads/TestAdPanel.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/ToastTip.h"

namespace Zelt {

// --- Game state hooks ---

// Installed per run (InstallStateHooks at boot): the running engine keeps them.
AdsGameState& AdsGameState::Current() { return engine::CurrentServices().Get<AdsGameState>(); }
void AdsGameState::AddRewardAdAge() {
    // A hook that was not installed is skipped, so ads also run without game state behind them.
    if (auto& f = Current().addRewardAdAge) f();
}
void AdsGameState::AddInsertAdAge() {
    if (auto& f = Current().addInsertAdAge) f();
}
void AdsGameState::AddAdTaskTime() {
    if (auto& f = Current().addAdTaskTime) f();
}
void AdsGameState::SetFirstRewardID(int id) {
    if (auto& f = Current().setFirstRewardID) f(id);
}

// --- Counters ---

int GameData::StimulateAdsNum() {
    // -1 means not read yet. The first call loads the stored count, or 0 when there is none; later
    // calls use the cache, which the setter keeps in step with storage.
    if (stimulateAdsNumCache == -1) stimulateAdsNumCache = VessaData::Instance().GetInt("StimulateAdsNum", 0);
    return stimulateAdsNumCache;
}
void GameData::SetStimulateAdsNum(int value) {
    stimulateAdsNumCache = value;
    VessaData::Instance().SetInt("StimulateAdsNum", value);
}
int GameData::IntsertAdsNum() {
    // The key must keep this spelling: under another one, saved counts would not be found and
    // counting would restart at 0.
    if (insertAdsNumCache == -1) insertAdsNumCache = VessaData::Instance().GetInt("IntsertAdsNum", 0);
    return insertAdsNumCache;
}
void GameData::SetIntsertAdsNum(int value) {
    insertAdsNumCache = value;
    VessaData::Instance().SetInt("IntsertAdsNum", value);
}

// --- Facade ---

void AdsController::Init(std::unique_ptr<IAds> ads) {
    // The first implementation stays; a later one is destroyed unused.
    if (adsInstance_ || !ads) return;
    adsInstance_ = std::move(ads);
    adsInstance_->InitAds();
    androidBridge = engine::Device::ApplicationId() + ".VessaCallAndroid";
}

void AdsController::PlayingAds(bool playing) {
    // The Java side is addressed by name, so class and method must match it exactly.
    engine::Device::CallStatic(androidBridge, "PlayintAds", {playing ? "true" : "false"});
}

void AdsController::PlaySucceed(const std::string&) {
    auto& data = CommonData::Instance();
    // A paid video also resets the interstitial timer and permission.
    data.insertTimer = 0;
    data.canPlayInsert = false;
    auto& counters = GameData::Instance();
    counters.SetStimulateAdsNum(engine::SaturatingAdd(counters.StimulateAdsNum(), 1));
    Tools::Log(std::string("广告播放成功"));
    AdsGameState::AddAdTaskTime();
}

void AdsController::PlayInsertSucceed(const std::string&) {
    auto& counters = GameData::Instance();
    // The timer is left alone here, since closing the interstitial resets it. The count stops at
    // the integer maximum instead of wrapping.
    counters.SetIntsertAdsNum(engine::SaturatingAdd(counters.IntsertAdsNum(), 1));
}

void AdsController::ShowLoading(const std::string&) {
    PanelController::Instance().Open<ToastTip>({ToastType::LangID, 10033});
}

void AdsController::OnCloseRewardVideo() { Instance().PlayingAds(false); }
void AdsController::OnCloseInterVideo() { Instance().PlayingAds(false); }

void SDKManager::Init() {
    GameLanuch* launcher = GameLanuch::_instance.get();
    std::unique_ptr<IAds> ads;
    // Without a launcher the real SDK is chosen.
    if (launcher && launcher->isDebug) ads = std::make_unique<ADS_TestSDK>();
    else ads = std::make_unique<ADS_Mediation>();
    AdsController::Instance().Init(std::move(ads));
}

void AnalyticsController::Init(std::unique_ptr<IAnalytics> instance) {
    if (analyticsInstance_ || !instance) return;
    analyticsInstance_ = std::move(instance);
    analyticsInstance_->InitAnalytics();
}

void RegisterAdsServices() {
    PanelTypes::Register<AdsAskPanel>();
    PanelTypes::Register<TestAdPanel>();
    // Only registers the step: isDebug is read when the launcher runs it, not now.
    GameLanuch::SetInitHandler(InitSlot::SDKManager, [] { SDKManager::Instance().Init(); });
}

}  // namespace Zelt
