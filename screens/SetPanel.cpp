/*
 * Fills the settings window and carries out its buttons. Inited looks up the marks, writes the
 * texts and attaches the handlers; a switch click flips the value stored in GameData and then sets
 * the mark from it. A language click changes the language first, then asks the open work panels
 * one by one to leave, and opens the hub once none is left. That chain runs in static functions,
 * because this window closes straight after starting it and a work panel may answer later.
 */
#include "screens/SetPanel.h"

#include <iterator>

#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "screens/ScreenUi.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

namespace {
constexpr const char* kName = "SetPanel";

// One row ties a button's template path to the language it selects and to the id of its caption.
struct LanguageButton {
    const char* path;
    Zelt::SystemLanguage code;
    int textId;
};
constexpr LanguageButton kLanguages[] = {
    {"BG/Bg2/cn", Zelt::SystemLanguage::Chinese, 10177},
    {"BG/Bg2/tc", Zelt::SystemLanguage::ChineseTraditional, 10178},
    {"BG/Bg2/en", Zelt::SystemLanguage::English, 10179},
};

// An open (not merely kept) panel of this name.
Zelt::PanelBase* OpenPanel(const char* name) {
    // Get can also return a closed panel that is kept for reuse, hence the isCaching test: such a
    // panel has no work to leave and does not count as an open hub.
    Zelt::PanelBase* p = Zelt::PanelController::Instance().Get(name);
    return p && !p->isCaching ? p : nullptr;
}
}  // namespace

void SetPanel::OnInit() { path = "Windows/SetPanel"; }

void SetPanel::Inited() {
    using namespace screens;
    engine::GameObject* root = panelObject();
    OnClick(kName, root, "BG/Close", [] { Zelt::PanelController::Instance().Close(kName); });
    Sound = Child(kName, root, "BG/Sound/open");
    noticeMark = Child(kName, root, "BG/Notice/open");
    SetLanguageText(kName, root, "BG/Tip", 10020);
    // Has to follow the two lookups above: RefreshToggles skips a mark that is still null, so an
    // earlier call would leave both marks as the template has them.
    RefreshToggles();
    SetLanguageText(kName, root, "BG/Sound/Text", 10021);
    SetLanguageText(kName, root, "BG/Notice/Text", 10022);
    SetLanguageText(kName, root, "BG/Evaluate/Text", 10023);

    // The handlers hold a Ref and test it at each click, so a click that arrives after the window
    // is gone does nothing.
    engine::Ref<SetPanel> self = this;
    OnClick(kName, root, "BG/Sound", [self] { if (SetPanel* p = self.get()) p->OnSoundClick(); });
    OnClick(kName, root, "BG/Notice", [self] { if (SetPanel* p = self.get()) p->OnNoticeClick(); });
    OnClick(kName, root, "BG/Evaluate", [self] { if (SetPanel* p = self.get()) p->OnEvaluateClick(); });
    for (const LanguageButton& b : kLanguages) {
        int code = int(b.code);
        OnClick(kName, root, b.path, [self, code] { if (SetPanel* p = self.get()) p->OnLanguageClick(code); });
    }
    // Each button carries its caption twice, in the plain state and under its "open" mark, for
    // example "BG/Bg2/en/Text" and "BG/Bg2/en/open/Text". Both get the same text, so the caption
    // stays when the mark is switched on.
    for (const LanguageButton& b : kLanguages) {
        SetLanguageText(kName, root, std::string(b.path) + "/Text", b.textId);
        SetLanguageText(kName, root, std::string(b.path) + "/open/Text", b.textId);
    }
    SetLanguageText(kName, root, "BG/Bg2/title", 10181);
    MarkCurrentLanguage();
}

void SetPanel::RefreshToggles() {
    auto& game = GameData::Instance();
    if (auto* mark = Sound.get()) mark->SetActive(game.SoundState());
    if (auto* mark = noticeMark.get()) mark->SetActive(game.NoticeState());
}

void SetPanel::MarkCurrentLanguage() {
    using Zelt::SystemLanguage;
    int current = Zelt::LanguageManager::Instance().TargetLanguage;
    const char* mark = nullptr;
    // Two codes stand for Simplified Chinese here, and both light the "cn" mark.
    if (current == int(SystemLanguage::Chinese) || current == int(SystemLanguage::ChineseSimplified))
        mark = "BG/Bg2/cn/open";
    else if (current == int(SystemLanguage::ChineseTraditional))
        mark = "BG/Bg2/tc/open";
    else if (current == int(SystemLanguage::English))
        mark = "BG/Bg2/en/open";
    // The template keeps all three marks off, so only the current one is switched on.
    if (mark)
        if (auto* g = screens::Child(kName, panelObject(), mark)) g->SetActive(true);
}

void SetPanel::OnSoundClick() {
    auto& game = GameData::Instance();
    game.SoundState(!game.SoundState());
    if (auto* mark = Sound.get()) mark->SetActive(game.SoundState());
}

void SetPanel::OnNoticeClick() {
    auto& game = GameData::Instance();
    game.NoticeState(!game.NoticeState());
    if (auto* mark = noticeMark.get()) mark->SetActive(game.NoticeState());
}

void SetPanel::OnEvaluateClick() {
    // Set before the store opens, so the id is already in place when the player leaves the game.
    MakerCommonData::Instance().ExitGameID = kStoreExitId;
    Zelt::Tools::OpenAppStore();
}

void SetPanel::OnLanguageClick(int code) {
    // The language changes before any panel leaves, since a leaving panel may open the hub itself
    // and the hub must then find the new language.
    Zelt::LanguageManager::Instance().changeLanguage(code);
    LeaveWorkPanelsThenOpenHub(0);
    Close();
}

// Walks kWorkPanels through callbacks. With both open, index 0 asks DressPanel and returns; its
// answer continues at 1 and asks RoomPanel, whose answer continues at 2, past the end, and opens
// the hub. Panels that are not open are passed over within the loop.
void SetPanel::LeaveWorkPanelsThenOpenHub(std::size_t from) {
    for (std::size_t i = from; i < std::size(kWorkPanels); ++i) {
        Zelt::PanelBase* work = OpenPanel(kWorkPanels[i]);
        if (!work) continue;
        // True means the panel took the request and will run the continuation, so this call must
        // stop here; going on would open the hub before the work is dealt with.
        if (work->RequestLeave([i] { LeaveWorkPanelsThenOpenHub(i + 1); })) return;
        // A screen that cannot be asked keeps the player's work: it stays the current screen, and the hub is
        // built in the new language when the player leaves it through its own close.
        engine::Log::Info(std::string("SetPanel: ") + kWorkPanels[i] +
                          " stays open; the hub is rebuilt in the new language when it is left");
        return;
    }
    OpenHub();
}

void SetPanel::OpenHub() {
    // A work panel's own leaving may have opened the hub already.
    if (OpenPanel(kHubPanel)) return;
    if (!Zelt::PanelTypes::Has(kHubPanel)) {
        engine::Log::Warning("SetPanel: the home hub MakerPanel is not available");
        return;
    }
    Zelt::PanelController::Instance().OpenByName(kHubPanel, {0});
}
