#pragma once
// The one door to ads: the installed implementation (the mediation bridge, or the debug simulator) behind
// AdsController::Instance().AdsInstance().
//
// What callers may rely on:
// - PlayStimulateAds returns true when a video has started (the caller's offer may close). The callback then
//   runs once, when the video pays out; a video left without the reward runs nothing and counts nothing. It
//   returns false when no video started: the "no ad" toast has been shown and the callback will not run.
// - PlayInsertAds may show nothing (no permission, nothing ready) and tells nobody.
// - ShowBanner / HideBanner may be called any number of times in any order.
#include <functional>
#include <string>

#include "framework/ads/AdsTypes.h"

namespace Zelt {

class IAds {
public:
    virtual ~IAds() = default;
    // Operations in slot order.
    virtual void InitAds() = 0;
    virtual bool PlayStimulateAds(std::function<void()> callback, const std::string& scene,
                                  DontRequireLocation location) = 0;
    // `callback` runs when the interstitial comes on screen (in the simulator, when it is finished).
    virtual void PlayInsertAds(std::function<void()> callback, const std::string& scene) = 0;
    virtual void ShowBanner(int position) = 0;
    virtual void HideBanner() = 0;
    virtual void JumpToPrivacyPolicyView() {}
    virtual void JumpToUserAgreementView() {}
};

}  // namespace Zelt
