#pragma once
// The ad-offer window: asks the player whether to watch a rewarded video for the shown prize. Yes starts the
// video through the ad facade and the window closes once the video has started (it stays open when none
// could start: the facade has shown the "no ad" toast); No closes it and then runs the decline callback.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Zelt {

// The argument record of the ad-offer window.
struct AdsAskPanelPtr {
    std::shared_ptr<engine::Sprite> show;  // the prize
    std::string Des;                       // the description line
    int NumText = 1;                       // the amount; shown (as "X" + amount) only above 1
    std::function<void()> adsCallBack;     // runs when the video pays out
    std::string AdsFrom;                   // the source of the offer; "sign" for the daily sign-in
    std::function<void()> noCallBack;      // runs after the window was closed with No
};

class AdsAskPanel : public PanelBase {
public:
    engine::Ref<engine::Image> show;          // "BG/show"
    engine::Ref<engine::Text> Des;            // "BG/Des"
    engine::Ref<engine::Text> numTextLabel;   // "BG/NumText"
    std::function<void()> acceptCallback;
    std::function<void()> declineCallback;
    engine::Ref<engine::RectTransform> glow;  // "BG/ef", turned every frame
    std::string adsFrom;

    void OnInit() override;
    void Inited() override;
    // One argument: an AdsAskPanelPtr.
    void OnShow(const engine::Args& para) override;
    void Update() override;

    void PlayAds();      // Yes
    void OnNoClicked();  // No
};

}  // namespace Zelt
