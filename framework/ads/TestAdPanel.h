#pragma once
// The debug ad window of the simulator: a placeholder video ("Video", with its label "adName" and the
// buttons "earlyBtn" and "finishBtn") and a placeholder banner ("Banner"). It shows at most one video at a
// time and a banner beside it; a banner asked for during a video is dropped. The banner covers what a phone
// banner would (320 x 50 points at the top-left corner), so the game around it keeps its taps. Opened with one argument, a
// TestADType; an open window is reused and shown again with the new argument.
#include "engine/core/Object.h"
#include "framework/ads/AdsTypes.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Text;
}

namespace Zelt {

class ADS_TestSDK;

class TestAdPanel : public PanelBase {
public:
    TestADType currentType = TestADType::Video;
    engine::Ref<engine::RectTransform> bannerBox;  // "Banner"
    engine::Ref<engine::RectTransform> videoBox;   // "Video"
    // The installed implementation when it is the simulator, else null (looked up on each use).
    ADS_TestSDK* testSdk() const;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnDestroy() override;

    void OnEarlyClose();  // "earlyBtn": leave without reward
    void OnFinish();      // "finishBtn": watched to the end
    void HideVideo();
    void RestoreBannerType();
    void hideBanner();    // on Zelt::EventType::HideBanner
    // Places the placeholder banner at the top-left corner at a phone banner's size.
    void LayOutBanner();
    static constexpr float kBannerWidthDp = 320;
    static constexpr float kBannerHeightDp = 50;

private:
    bool Visible(const engine::Ref<engine::RectTransform>& box) const;
    void SetLabel();
    engine::Ref<engine::Text> adName_;
    bool listening_ = false;
};

}  // namespace Zelt
