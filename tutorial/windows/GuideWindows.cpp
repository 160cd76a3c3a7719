/*
 * Connects the tutorial's windows to the rest of the program: one stored function ends the current
 * step, two helpers walk and stop star images, and a registration call ties panel types and a
 * script command to their names. Windows use CallClickEvent without knowing the overlay;
 * RegisterGuideWindows installs the function that finds it.
 */
#include "tutorial/windows/GuideWindows.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Script.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "tutorial/windows/Guide.h"
#include "tutorial/windows/GuideBornPanel.h"
#include "tutorial/windows/GuideDressPanel.h"
#include "tutorial/windows/GuideRevealPanel.h"
#include "tutorial/windows/GuideRewardPanel.h"
#include "tutorial/overlay/GuidePanel.h"

namespace guidewindows {
namespace {
std::function<void()>& StepEnder() {
    static std::function<void()> end;
    return end;
}
}  // namespace

void SetStepEnder(std::function<void()> end) { StepEnder() = std::move(end); }

void CallClickEvent() {
    if (auto& end = StepEnder()) {
        end();
        return;
    }
    engine::Log::Warning("tutorial windows: no tutorial overlay is connected to end the step");
}

void ForEachImageChild(engine::GameObject* group, const std::function<void(engine::Image*)>& fn) {
    if (!group) return;
    for (engine::GameObject* child : group->children())
        if (auto* img = child->GetComponent<engine::Image>()) fn(img);
}

void StopStar(engine::Image* star) {
    // Tweens on the transform and on the image have separate targets, so both are killed, and this
    // comes before the scale is set, or a running scale tween could overwrite the zero.
    engine::tween::Kill(star->transform());
    engine::tween::Kill(star);
    star->transform()->SetLocalScale({0, 0, 0});
}

}  // namespace guidewindows

void RegisterGuideWindows() {
    // The windows end their step on the live overlay, as a tap on its lit target would.
    guidewindows::SetStepEnder([] {
        // The overlay is looked up at each call, so no pointer to an old one is kept. With no
        // overlay alive the call does nothing, and CallClickEvent logs no warning because a
        // function is installed.
        if (GuidePanel* overlay = GuidePanel::Instance()) overlay->CallClickEvent();
    });
    Zelt::PanelTypes::Register<GuideRewardPanel>("GuideRewardPanel");
    Zelt::PanelTypes::Register<GuideDressPanel>("GuideDressPanel");
    Zelt::PanelTypes::Register<GuideBornPanel>("GuideBornPanel");
    Zelt::PanelTypes::Register<GuideCapsulePanel>("GuideCapsulePanel");
    Zelt::PanelTypes::Register<GuideFriendPanel>("GuideFriendPanel");
    RegisterLegacyGuide();
    // The tutorial's step handlers open these windows; a script reaches them directly too
    // ("open-guide-window GuideCapsulePanel"), one of these names only.
    engine::ScriptCommands::Register("open-guide-window", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        // These names repeat the registrations above and limit what the command may open, so a
        // window added there needs an entry here to be reachable by it.
        static const std::array<const char*, 5> kNames{"GuideRewardPanel", "GuideDressPanel", "GuideBornPanel",
                                                       "GuideCapsulePanel", "GuideFriendPanel"};
        if (line.args.size() != 1) return run.Fail("usage: open-guide-window NAME");
        for (const char* name : kNames)
            if (line.args[0] == name) {
                if (!Zelt::PanelController::Instance().OpenByName(name)) run.Fail("open-guide-window: " + line.args[0] + " did not open");
                return;
            }
        run.Fail("open-guide-window: " + line.args[0] + " is not a tutorial window");
    });
}
