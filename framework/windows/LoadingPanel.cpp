/*
 * Spells a word letter by letter on the loading window through a repeating timer started when the
 * panel is set up. Each tick adds one character to the shown text, and a full word makes the next
 * tick start over.
 */
#include "framework/windows/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "framework/loader/AssetsPath.h"

namespace Zelt {

void LoadingPanel::OnInit() {
    path = AssetsPath::LoadingPanel;
    cacheType = CacheType::RealTime;
    panelOrder = PanelOrder::CanvasTips;
}

void LoadingPanel::Inited() {
    engine::GameObject* root = panelObject();
    engine::GameObject* label = root ? root->Find("LoadingText") : nullptr;
    loadingText = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!loadingText) engine::Log::Error("LoadingPanel: the template has no text \"LoadingText\"");
    // Dies with this component, so destroying the window ends it.
    InvokeRepeating("LoadText", 0.0f, 0.1f, [this] { LoadText(); });
}

void LoadingPanel::LoadText() {
    // shownText holds the first num characters of fullText. The 9-character word restarts on the
    // tenth step, which already shows "L", so the label is never blank. fullText must not be empty
    // or be cut below num.
    if (num == int(fullText.size())) {
        shownText.clear();
        num = 0;
    }
    shownText += fullText[std::size_t(num)];
    ++num;
    if (auto* t = loadingText.get()) t->SetText(shownText);
}

}  // namespace Zelt
