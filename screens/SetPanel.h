#pragma once
// The settings window "Windows/SetPanel": sound and notice switches with their marks, the store page for a
// rating, and the interface language (Simplified Chinese, Traditional Chinese, English). Opened with an empty
// argument list by the hub, the dressing panel and the scene editor; destroyed when closed.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class GameObject;
}

class SetPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> Sound;       // "BG/Sound/open": shown while the sound is on
    engine::Ref<engine::GameObject> noticeMark;  // "BG/Notice/open": shown while the notices are on

    void OnInit() override;
    void Inited() override;

    // Shows the two marks from the stored switches.
    void RefreshToggles();
    // Shows the mark of the current language (none for a language without a button).
    void MarkCurrentLanguage();

    void OnSoundClick();
    void OnNoticeClick();
    void OnEvaluateClick();
    // Switches to language `code` (6, 41 or 10) and rebuilds the hub in it. A dressing panel or scene editor
    // that is open is first asked to leave as its own close button would, so the child's unsaved role or
    // scene is never dropped and no old-language screen stays alive under the new hub.
    void OnLanguageClick(int code);

    // The screens that hold a child's unsaved work and stand in for the hub while open.
    static constexpr const char* kWorkPanels[] = {"DressPanel", "RoomPanel"};
    static constexpr const char* kHubPanel = "MakerPanel";
    static constexpr int kStoreExitId = 4;

private:
    // Asks the open work panels (from `from` on) to leave, one after another, then opens the hub.
    static void LeaveWorkPanelsThenOpenHub(std::size_t from);
    static void OpenHub();
};
