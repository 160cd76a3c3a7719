/*
 * Gathers static helpers that mostly pass a call on to the engine's device, log, tween and ad
 * services or to the framework's panels and tables. None of them keeps state in Tools; what must
 * outlive a call is held by the returned tween or by the objects changed. Lookups that fail log a
 * message and return an empty string, so callers need no error handling. The longer helpers build
 * a counting tween and an underline made of repeated characters.
 */
#include "framework/tools/Tools.h"

#include <cmath>
#include <memory>

#include "engine/ads/MediationSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/Analytics.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "framework/windows/ToastTip.h"

namespace Zelt {

void Tools::Print(const std::string& text) { engine::Log::Info(text); }

void Tools::ShareSprite(const std::string& imagePath, const std::string& text, const std::string& subject) {
    engine::Device::ShareImage(imagePath, text, subject);
}

void Tools::ScanFile(const std::vector<std::string>& paths) {
    try {
        engine::Device::ScanMedia(paths);
    } catch (...) {
        // The scanner is a courtesy to the gallery; nothing depends on it.
    }
}

void Tools::OpenURL(const std::string& link) { engine::Device::OpenUrl(link); }

void Tools::OpenAppStore(const std::string&) {
    // The application id comes from the device at run time, so the link follows the installed
    // package.
    engine::Device::OpenUrl("market://details?id=" + engine::Device::ApplicationId());
}

void Tools::CopyString(const std::string& text) { engine::Device::SetClipboard(text); }

engine::tween::Tween Tools::RepeatInterval(int repeat, float interval, std::function<void()> action,
                                           std::function<void()> endAction) {
    // The tween runs from 0 to 0 and serves only as a clock. Value and counter live on the heap
    // because the callbacks use them after this function has returned.
    auto value = std::make_shared<float>(0.0f);
    auto left = std::make_shared<int>(repeat);
    engine::tween::Tween t = engine::tween::To([value] { return *value; }, [value](float v) { *value = v; }, 0.0f,
                                               interval);
    t.SetLoops(repeat, engine::tween::LoopType::Restart);
    t.OnStepComplete([left, action = std::move(action), endAction = std::move(endAction)] {
        if (action) action();
        // The count drops after the action has run: with repeat 3 it goes 2, 1, 0, and endAction
        // follows the third action.
        if (--*left <= 0 && endAction) endAction();
    });
    return t;
}

std::string Tools::GetLanguage(int id) {
    if (id == 0) return {};
    auto& texts = CommonData::Instance().LanguageData;
    auto it = texts.find(id);
    if (it == texts.end()) {
        engine::Log::Warning("Tools::GetLanguage: no text " + std::to_string(id) + " in the current language");
        return {};
    }
    return it->second.text;
}

void Tools::ShowToast(const std::string& text) {
    if (text.empty()) return;
    // The order matters: ToastTip reads the type from the first argument and the message from the
    // second.
    PanelController::Instance().Open<ToastTip>({ToastType::Text, text});
}

int Tools::UnderscoreCount(float width, float underscoreWidth) {
    // Written as a negation so that NaN is caught too, along with zero and negative widths.
    if (!(underscoreWidth > 0)) return 1;
    // Halves go to the even neighbour (the default rounding of the platform's Math.Round).
    double n = std::nearbyint(double(width) / double(underscoreWidth));
    // A short or empty text still gets one underscore: 4 / 10 rounds to 0 and becomes 1. In
    // between, 25 / 10 = 2.5 gives 2 and 35 / 10 = 3.5 gives 4.
    if (!(n >= 1)) return 1;
    // The cap keeps the conversion to int in range, even for an infinite ratio, and bounds the
    // string built from it.
    return n > 100000 ? 100000 : int(n);
}

void Tools::CreateLink(engine::Text* text, std::function<void()> action) {
    if (!text) return;
    engine::GameObject* owner = text->gameObject();
    // The copy becomes a child of the text's own object and brings the same font settings, so its
    // underscores match the text.
    engine::GameObject* copy = engine::Instantiate(owner, owner);
    copy->SetName("Underline");
    // The copy of a linked text must not carry the original's children (an earlier underline) or button.
    for (auto* child : std::vector<engine::GameObject*>(copy->children())) engine::DestroyImmediate(child);
    if (auto* b = copy->GetComponent<engine::Button>()) engine::DestroyImmediate(b);
    engine::RectTransform* rt = copy->transform();
    rt->SetLocalScale({1, 1, 1});
    // Anchors in opposite corners stretch the underline over the whole text, so it follows later
    // size changes; the -15 below lowers its top edge.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({0, 0});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, -15});
    auto* line = copy->GetComponent<engine::Text>();
    // A single underscore is measured first, in the copy's own style. A text 100 wide with an
    // underscore 8 wide gives 12.5, so 12 are written.
    line->SetText("_");
    int n = UnderscoreCount(text->preferredWidth(), line->preferredWidth());
    line->SetText(std::string(std::size_t(n), '_'));
    if (action) {
        auto* button = owner->GetComponent<engine::Button>();
        // An existing button is kept, and the action joins the listeners it already has.
        if (!button) button = owner->AddComponent<engine::Button>();
        button->onClick.AddListener(engine::Action<>(std::move(action)));
    }
}

std::string Tools::GetTextForStreamingAssets(const std::string& path) {
    // Leading slashes are dropped so the lookup gets a relative path: "//a/b" becomes "a/b". The
    // error message still shows the path as passed in.
    std::string relative = path;
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    std::string file = engine::Paths::FindStreamingAsset(relative);
    std::string text;
    if (file.empty() || !engine::ReadWholeFile(file, text)) {
        engine::Log::Error("error : " + path);
        return {};
    }
    return text;
}

void Tools::ReportRewardedScene(const std::string& scenario) {
    auto* launcher = GameLanuch::_instance.get();
    // Only a live launcher with its debug flag set stops the report; with no launcher it is still
    // sent.
    if (launcher && launcher->isDebug) return;
    engine::MediationSdk::Instance().ReportRewardedScenario(ADS_Mediation::InstanceID(), scenario);
}

bool Tools::MarkFilter() { return AnalyticsSDK::MarkFilter(); }

}  // namespace Zelt
