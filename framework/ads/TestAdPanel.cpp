/*
 * Stands in for a real ad on screen: OnShow picks the box to display from its argument, and the
 * two buttons report the outcome to the simulator. currentType decides which simulator steps a
 * button triggers, so it must name the video or interstitial while that is up, even beside a
 * banner. HideVideo ends such an ad, closes the window if no box is left and otherwise sets
 * currentType back to Banner. The banner is hidden separately, through an EventCenter listener
 * added in Inited and removed in OnDestroy.
 */
#include "framework/ads/TestAdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/ADS_TestSDK.h"
#include "framework/ads/AdsController.h"
#include "framework/events/EventCenter.h"

namespace Zelt {

ADS_TestSDK* TestAdPanel::testSdk() const {
    // The cast gives null both when nothing is installed and when another implementation is, and
    // the button handlers then just hide the video.
    return dynamic_cast<ADS_TestSDK*>(AdsController::Instance().AdsInstance());
}

void TestAdPanel::OnInit() {
    path = "Prefabs/Panel/TestAdPanel";
    panelOrder = PanelOrder::CanvasTips;
    cacheType = CacheType::RealTime;
}

void TestAdPanel::Inited() {
    engine::GameObject* root = panelObject();
    engine::GameObject* video = root ? root->Find("Video") : nullptr;
    engine::GameObject* banner = root ? root->Find("Banner") : nullptr;
    // Set-up goes on after this error: a missing box stays null, and the later uses test for that.
    if (!video || !banner) engine::Log::Error("TestAdPanel: the template lacks \"Video\" or \"Banner\"");
    if (video) {
        videoBox = video->transform();
        video->SetActive(false);
        if (auto* label = video->Find("adName")) adName_ = label->GetComponent<engine::Text>();
        if (auto* b = video->Find("earlyBtn"))
            if (auto* button = b->GetComponent<engine::Button>()) button->onClick.AddListener({this, &TestAdPanel::OnEarlyClose});
        if (auto* b = video->Find("finishBtn"))
            if (auto* button = b->GetComponent<engine::Button>()) button->onClick.AddListener({this, &TestAdPanel::OnFinish});
    }
    if (banner) {
        bannerBox = banner->transform();
        banner->SetActive(false);
    }
    EventCenter::AddListener(EventType::HideBanner, Bind(this, &TestAdPanel::hideBanner));
    // Lets OnDestroy skip the removal when Inited never ran, and do it once if called again.
    listening_ = true;
}

void TestAdPanel::OnDestroy() {
    if (listening_) {
        listening_ = false;
        EventCenter::RemoveListener(EventType::HideBanner, Bind(this, &TestAdPanel::hideBanner));
    }
}

bool TestAdPanel::Visible(const engine::Ref<engine::RectTransform>& box) const {
    auto* t = box.get();
    return t && t->gameObject()->activeSelf();
}

void TestAdPanel::SetLabel() {
    if (auto* label = adName_.get()) label->SetText(currentType == TestADType::Insert ? "插屏广告" : "激励视频");
}

void TestAdPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // The pointer form of any_cast gives null on a wrong type instead of throwing. The type must
    // match exactly, so a plain int is rejected as well.
    const TestADType* type = para.empty() ? nullptr : std::any_cast<TestADType>(&para[0]);
    if (!type) {
        engine::Log::Error("TestAdPanel: opened without a TestADType");
        return;
    }
    if (*type == TestADType::Banner) {
        // Returns before currentType is touched: with a video playing beside this banner, the
        // buttons must still see Video or Insert.
        if (Visible(bannerBox)) return;
        if (Visible(videoBox)) {
            SetLabel();  // the video stays; the banner is dropped
            return;
        }
        currentType = TestADType::Banner;
        LayOutBanner();
        if (auto* b = bannerBox.get()) b->gameObject()->SetActive(true);
        return;
    }
    // A banner already on screen stays active; RestoreBannerType brings its type back once the
    // video is hidden.
    currentType = *type;
    if (auto* v = videoBox.get()) v->gameObject()->SetActive(true);
    SetLabel();
}

void TestAdPanel::OnEarlyClose() {
    if (ADS_TestSDK* sdk = testSdk()) {
        // The pending step is not run here, only the close notice, which is what separates leaving
        // early from OnFinish.
        if (currentType == TestADType::Insert) sdk->onInterstitialClose();
        else if (currentType == TestADType::Video) sdk->onVideoClose();
    }
    HideVideo();
}

void TestAdPanel::OnFinish() {
    if (ADS_TestSDK* sdk = testSdk()) {
        // Copied: a step may start the next ad, which replaces the simulator's pending step.
        if (currentType == TestADType::Insert) {
            auto step = sdk->tempIntersAction;
            if (step) step("");
            sdk->onInterstitialClose();
        } else if (currentType == TestADType::Video) {
            auto step = sdk->tempStimulateAction;
            // Read before the step so that a change shows a new request. If it goes from 4 to 5
            // during the step, the return below skips both onVideoClose and HideVideo, which would
            // otherwise end the new video.
            int request = sdk->videoRequests();
            if (step) step("");
            // A reward callback that asked for the next video at once: that one is on screen now.
            if (sdk->videoRequests() != request) return;
            sdk->onVideoClose();
        }
    }
    HideVideo();
}

void TestAdPanel::HideVideo() {
    if (currentType == TestADType::Video || currentType == TestADType::Insert)
        if (auto* v = videoBox.get()) v->gameObject()->SetActive(false);
    // With a banner still showing, the window stays open for it.
    if (!Visible(videoBox) && !Visible(bannerBox)) Close();
    RestoreBannerType();
}

void TestAdPanel::LayOutBanner() {
    // The placeholder stands where the real banner would: the SDK's top-left corner, a phone banner's
    // 320 x 50 density-independent points (160 per inch). Whatever lies outside it takes its taps as on a phone.
    engine::RectTransform* box = bannerBox.get();
    if (!box) return;
    engine::Canvas* canvas = box->gameObject()->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Converts points to pixels, then pixels to canvas units. At 480 dpi and scale 1.5 this is 480
    // / 160 / 1.5 = 2, so the banner measures 640 x 100 units, or 960 x 150 pixels. A scale of
    // zero or less counts as 1 to avoid a bad division.
    const float unitsPerDp = engine::Screen::dpi() / 160.0f / (scale > 0 ? scale : 1.0f);
    box->SetAnchorMin({0, 1});
    box->SetAnchorMax({0, 1});
    box->SetPivot({0, 1});
    box->SetAnchoredPosition({0, 0});
    // Both anchors sit on the same corner, so the size delta is the full size of the box and not
    // an offset from its parent's.
    box->SetSizeDelta({kBannerWidthDp * unitsPerDp, kBannerHeightDp * unitsPerDp});
}

void TestAdPanel::RestoreBannerType() {
    if (Visible(bannerBox)) currentType = TestADType::Banner;
}

void TestAdPanel::hideBanner() {
    // Hides the box alone and leaves the window open. The next banner request finds it not visible
    // and lays it out again, with the dpi and scale of that moment.
    if (auto* b = bannerBox.get()) b->gameObject()->SetActive(false);
}

}  // namespace Zelt
