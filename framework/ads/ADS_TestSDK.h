#pragma once
// The debug ad simulator: the IAds implementation installed when the launcher's isDebug is set. Instead of
// real ads it opens the debug ad window (TestAdPanel), whose "finishBtn" finishes an ad (a video pays) and
// whose "earlyBtn" leaves it early (nothing is paid), and which shows a placeholder banner. It always starts
// a rewarded request; an interstitial is refused silently while the permission is off, and also while a
// simulated video or interstitial is on screen, so that the ad on screen keeps its finish step and is
// counted once.
#include <functional>
#include <string>

#include "framework/ads/IAds.h"

namespace Zelt {

class ADS_TestSDK : public IAds {
public:
    // The reward step of the simulated video now pending, or empty.
    std::function<void(const std::string&)> tempStimulateAction;
    // The finish step of the simulated interstitial now pending, or empty.
    std::function<void(const std::string&)> tempIntersAction;
    std::function<void()> pendingRewardCallback;  // set and cleared, not read
    std::string pendingRewardScene;
    std::function<void()> pendingInterstitialCallback;  // set and cleared, not read

    // A simulated video is on screen (from its request until its close).
    bool videoOnScreen() const { return videoOnScreen_; }
    // A simulated interstitial is on screen (from its request until its close).
    bool insertOnScreen() const { return insertOnScreen_; }
    // Rewarded requests so far.
    int videoRequests() const { return videoRequests_; }

    void InitAds() override {}
    bool PlayStimulateAds(std::function<void()> callback, const std::string& scene,
                          DontRequireLocation location) override;
    void PlayInsertAds(std::function<void()> callback, const std::string& scene) override;
    void ShowBanner(int position) override;
    void HideBanner() override;

    // Closing steps, run by the debug ad window.
    void onVideoClose();
    void onInterstitialClose();

private:
    // The request records' steps.
    void OnTestRewardEarned(const std::function<void()>& callback);
    void OnTestInterstitialFinished(const std::function<void()>& callback);
    bool videoOnScreen_ = false;
    bool insertOnScreen_ = false;
    int videoRequests_ = 0;
};

}  // namespace Zelt
