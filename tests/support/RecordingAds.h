#pragma once
// Ad services for tests that record what the game asks of them instead of showing anything.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/ads/IAds.h"

namespace engine::testing {

// Plays every rewarded video at once (paying out unless `payOut` is off) and records the scenes of the
// rewarded videos and of the interstitials.
class RecordingAds : public Zelt::IAds {
public:
    void InitAds() override {}
    bool PlayStimulateAds(std::function<void()> callback, const std::string& scene, DontRequireLocation) override {
        rewarded.push_back(scene);
        if (payOut && callback) callback();
        return true;
    }
    void PlayInsertAds(std::function<void()>, const std::string& scene) override { inserts.push_back(scene); }
    void ShowBanner(int) override {}
    void HideBanner() override {}
    std::vector<std::string> rewarded, inserts;
    bool payOut = true;
};

// Has no rewarded video to play and records the interstitials' scenes.
class InterstitialRecorder : public Zelt::IAds {
public:
    void InitAds() override {}
    bool PlayStimulateAds(std::function<void()>, const std::string&, DontRequireLocation) override { return false; }
    void PlayInsertAds(std::function<void()>, const std::string& scene) override { inserts.push_back(scene); }
    void ShowBanner(int) override {}
    void HideBanner() override {}
    int Count(const std::string& scene) const { return int(std::count(inserts.begin(), inserts.end(), scene)); }
    std::vector<std::string> inserts;
};

}  // namespace engine::testing
