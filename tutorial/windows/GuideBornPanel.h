#pragma once
// "Windows/GuideBornPanel": a four-digit birth year typed on a keypad. Years from 1950 to the current year
// are accepted (the age question counts as asked, GuideContinueRewardAnim and GuideOver are broadcast and the
// window closes); any other year shakes the card and empties the digits. Nothing in the game opens it.
#include <array>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Routine;
class Text;
}  // namespace engine

class GuideBornPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> Bg;  // "Bg", the part that shakes
    engine::Ref<engine::Text> bannerText;   // "Bg/banner/Text"
    engine::Ref<engine::Text> please;       // "Bg/description/please"
    engine::Ref<engine::Text> tip;          // "Bg/description/tip"
    std::array<engine::Ref<engine::Image>, 4> lines;  // "Bg/description/line0" .. "line3"
    std::array<engine::Ref<engine::Text>, 4> nums;    // "Bg/description/num0" .. "num3"
    std::array<engine::Ref<engine::Button>, 10> numbers;  // "Bg/numbers/0" .. "9"
    engine::Ref<engine::Button> closeButton;   // "Bg/close"
    engine::Ref<engine::Button> deleteButton;  // "Bg/numbers/delete"
    int count = 0;  // digits entered, 0 to 4
    int minYear = 1950;
    // The latest year accepted: the current year of the local clock.
    static int MaxYear();

    void OnInit() override;
    void Inited() override;
    void OnDestroy() override;

    void EnterDigit(int digit);
    void DeleteDigit();
    void SwitchKeypad(bool on);
    void OnClose();

    static constexpr int kBannerTextId = 10205;
    static constexpr int kPleaseTextId = 10206;
    static constexpr int kTipTextId = 10207;
    static constexpr int kThanksTextId = 10208;
    static constexpr const char* kGrayProperty = "_GrayScale_Fade_1";

private:
    engine::Routine CheckYear();
    void ClearDigits();
    engine::tween::Tween shake_;
};
