#include "framework/ads/ADS_TestSDK.h"

#include <memory>

#include "engine/core/Log.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/TestAdPanel.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"

namespace Zelt {

bool ADS_TestSDK::PlayStimulateAds(std::function<void()> callback, const std::string& scene, DontRequireLocation) {
    pendingRewardCallback = callback;
    pendingRewardScene = scene;
    // The gates restart already when a simulated video starts.
    EventCenter::Broadcast(AdInsertEventType::HomeInsert);
    EventCenter::Broadcast(AdInsertEventType::DressOrDiyPanelRewrad);
    tempStimulateAction = nullptr;
    CommonData::Instance().IsPlayingSimulateAd = true;
    auto& ads = AdsController::Instance();
    ads.StartPlayStimulate(scene);
    // The request record: the caller's callback, paid at most once.
    auto paid = std::make_shared<bool>(false);
    tempStimulateAction = [this, callback = std::move(callback), paid](const std::string&) {
        if (*paid) return;
        *paid = true;
        OnTestRewardEarned(callback);
    };
    videoOnScreen_ = true;
    insertOnScreen_ = false;  // the window shows the video in the interstitial's place
    ++videoRequests_;
    ads.PlayingAds(true);
    PanelController::Instance().Open<TestAdPanel>({TestADType::Video});
    return true;
}

void ADS_TestSDK::PlayInsertAds(std::function<void()> callback, const std::string& scene) {
    auto& data = CommonData::Instance();
    if (!data.canPlayInsert) return;
    if (videoOnScreen_) {
        // The window shows one ad at a time: an interstitial would take the video's place and its reward.
        engine::Log::Info("ADS_TestSDK: no interstitial while a simulated video is on screen");
        return;
    }
    if (insertOnScreen_) {
        // One interstitial at a time: a second request would count the same ad again and take the first
        // one's finish step (its callback, age count and broadcasts).
        engine::Log::Info("ADS_TestSDK: an interstitial is already on screen");
        return;
    }
    tempIntersAction = nullptr;
    pendingInterstitialCallback = callback;
    engine::Log::Info("play  Insert_ad");
    data.IsPlayingInsertAd = true;
    data.canPlayInsert = false;
    auto shown = std::make_shared<bool>(false);
    tempIntersAction = [this, callback = std::move(callback), shown](const std::string&) {
        if (*shown) return;
        *shown = true;
        OnTestInterstitialFinished(callback);
    };
    insertOnScreen_ = true;
    auto& ads = AdsController::Instance();
    ads.PlayingAds(true);
    ads.PlayInsertSucceed(scene);
    PanelController::Instance().Open<TestAdPanel>({TestADType::Insert});
}

void ADS_TestSDK::ShowBanner(int) { PanelController::Instance().Open<TestAdPanel>({TestADType::Banner}); }

void ADS_TestSDK::HideBanner() { EventCenter::Broadcast(EventType::HideBanner); }

void ADS_TestSDK::OnTestRewardEarned(const std::function<void()>& callback) {
    AdsController::Instance().PlaySucceed(pendingRewardScene);
    AdsGameState::AddRewardAdAge();
    if (callback) callback();
    EventCenter::Broadcast(AdInsertEventType::HomeInsert);
    EventCenter::Broadcast(AdInsertEventType::DressOrDiyPanelRewrad);
}

void ADS_TestSDK::OnTestInterstitialFinished(const std::function<void()>& callback) {
    AdsGameState::AddInsertAdAge();
    if (callback) callback();
    EventCenter::Broadcast(AdInsertEventType::HomeInsert);
    EventCenter::Broadcast(AdInsertEventType::DressOrDiyPanelInsert);
}

void ADS_TestSDK::onVideoClose() {
    AdsController::Instance().OnCloseRewardVideo();
    pendingRewardCallback = nullptr;
    pendingRewardScene.clear();
    // A closed video's step is gone: nothing can pay it later.
    tempStimulateAction = nullptr;
    videoOnScreen_ = false;
}

void ADS_TestSDK::onInterstitialClose() {
    auto& data = CommonData::Instance();
    data.insertTimer = 0;
    data.canPlayInsert = false;
    AdsController::Instance().OnCloseInterVideo();
    pendingInterstitialCallback = nullptr;
    tempIntersAction = nullptr;
    insertOnScreen_ = false;
}

}  // namespace Zelt
