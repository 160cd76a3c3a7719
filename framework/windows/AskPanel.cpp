/*
 * Shows a question with two buttons and passes the choice to the callback given on opening. Inited
 * finds the template's parts once and fills in the fixed texts, while OnShow sets callback,
 * question and button listeners anew for each showing. Both buttons end in OnSelect, which leaves
 * closing the window to the callback. Missing template parts are logged and then skipped, so the
 * rest of the window still works.
 */
#include "framework/windows/AskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/loader/AssetsPath.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/Windows.h"

namespace Zelt {

namespace {
// Returns null after logging when the object or its text component is absent, so callers test the
// result.
engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    if (!t) engine::Log::Error(std::string("AskPanel: the template has no text \"") + path + "\"");
    return t;
}
// Looks the id up in the table itself, so a missing text is logged under this panel's name.
std::string Direct(int id) {
    auto& texts = CommonData::Instance().LanguageData;
    auto it = texts.find(id);
    if (it != texts.end()) return it->second.text;
    engine::Log::Warning("AskPanel: no text " + std::to_string(id) + " in the current language");
    return {};
}
}  // namespace

void AskPanel::OnInit() {
    path = AssetsPath::AskPanel;
    cacheType = CacheType::RealTime;
    panelOrder = PanelOrder::Canvas;
}

void AskPanel::Inited() {
    engine::GameObject* root = panelObject();
    // Each name is paired with the address of the member it fills, so both buttons share one
    // lookup and one error message.
    for (auto [name, slot] : {std::pair{"BG/YesButton", &yesButton_}, std::pair{"BG/NoButton", &noButton_}}) {
        engine::GameObject* g = root ? root->Find(name) : nullptr;
        *slot = g ? g->GetComponent<engine::Button>() : nullptr;
        if (!*slot) engine::Log::Error(std::string("AskPanel: the template has no button \"") + name + "\"");
    }
    if (auto* t = TextAt(root, "BG/tip/Text")) t->SetText(Tools::GetLanguage(10019));
    messageText = TextAt(root, "BG/toast");
    if (auto* t = TextAt(root, "BG/YesButton/Text")) t->SetText(Direct(10043));
    if (auto* t = TextAt(root, "BG/NoButton/Text")) t->SetText(Direct(10044));
}

void AskPanel::OnShow(const engine::Args& para) {
    // The base must come first: it binds the click sound that the answers have to follow.
    PanelBase::OnShow(para);
    BindAnswers();
    // Cleared first, so a showing without a valid callback cannot answer to the previous caller.
    callback = nullptr;
    if (!para.empty()) {
        // The cast matches the exact type only: a bare lambda stored in the argument is not an
        // AskCallback and ends in the error below.
        if (auto* f = std::any_cast<AskCallback>(&para[0])) callback = *f;
        else engine::Log::Error("AskPanel: the first argument is not a callback taking a bool");
    }
    if (auto* t = messageText.get()) t->SetText(para.size() > 1 ? ArgToString(para[1]) : std::string());
}

// A press plays the click sound first, then answers: the answer is re-added behind the sound on every show,
// once per button however often the window is shown.
void AskPanel::BindAnswers() {
    if (auto* yes = yesButton_.get()) {
        const engine::Action<> answer(this, &AskPanel::OnYes);
        // Removing first keeps a single entry, and adding again moves it to the end of the list.
        yes->onClick.RemoveListener(answer);
        yes->onClick.AddListener(answer);
    }
    if (auto* no = noButton_.get()) {
        const engine::Action<> answer(this, &AskPanel::OnNo);
        no->onClick.RemoveListener(answer);
        no->onClick.AddListener(answer);
    }
}

void AskPanel::OnSelect(bool choice) {
    // A copy: the callback usually closes (and so destroys) this window.
    AskCallback cb = callback;
    // Without a callback a press does nothing here and the window stays open.
    if (cb) cb(choice);
}

}  // namespace Zelt
