/*
 * Implements the steps a panel goes through from template to destruction. PanelController calls
 * Init once to build the object tree, then OnShow and OpenAnimation for an open, and
 * CloseAnimation for a close, which ends in DestroyThisPanelObj applying the cache policy. That
 * last step finds the panel in the controller's registry by its type name, so the name must not
 * change while the panel lives. Tutorial markers are gathered in OnShowed and withdrawn in
 * Destroy.
 */
#include "framework/panels/PanelBase.h"

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/Helper.h"
#include "framework/storage/VessaData.h"

namespace Zelt {

PanelBase::PanelBase() = default;
PanelBase::~PanelBase() = default;

engine::GameObject* PanelBase::panelObject() const {
    auto* t = panelTransform.get();
    return t ? t->gameObject() : nullptr;
}

// Uses the dynamic type, so a subclass gets its own name. Inside this class's constructor or
// destructor it would give the base's name instead.
std::string PanelBase::PanelName() const { return PanelTypes::NameOf(*this); }

bool PanelBase::Init() {
    auto asset = engine::Resources::Load<engine::TemplateAsset>(path);
    if (!asset) {
        engine::Log::Error("panel " + PanelName() + ": no template at \"" + path + "\"");
        return false;
    }
    engine::GameObject* root = asset->Instantiate(nullptr);
    if (!root) {
        engine::Log::Error("panel " + PanelName() + ": template \"" + path + "\" could not be built");
        return false;
    }
    // Set before the canvas group is looked for, because panelObject() and the later placement in
    // a layer both go through this reference.
    panelTransform = root->transform();
    auto* group = root->GetComponent<engine::CanvasGroup>();
    if (!group) {
        // Showing and hiding go through the root's canvas group; a template without one still works.
        engine::Log::Warning("panel " + PanelName() + ": template \"" + path + "\" has no CanvasGroup on its root");
        group = root->AddComponent<engine::CanvasGroup>();
    }
    canvasGroup = group;
    return true;
}

void PanelBase::OpenAnimation() {
    OnShowing();
    if (auto* t = panelTransform.get()) t->SetAsLastSibling();
    Helper::SetActive(canvasGroup.get(), true);
    OnShowed();
}

// The cache policy comes last because it may destroy the panel: OnClosing and OnClosed can still
// use the template's objects, and nothing after the last call may rely on them.
void PanelBase::CloseAnimation() {
    OnClosing();
    Helper::SetActive(canvasGroup.get(), false);
    OnClosed();
    DestroyThisPanelObj();
}

void PanelBase::OnShow(const engine::Args&) {
    // Includes inactive buttons, so one that is switched on later also has the sound. Repeating
    // this at each open adds no second sound, since the binding removes the old listener first.
    PanelController::Instance().BindChildButtonClickSound(panelObject(), true);
    ReportPanelDuration();
}

void PanelBase::OnShowed() { CheckGuideOnShow(); }

void PanelBase::OnClosed() { ReportPanelDuration(); }

void PanelBase::Close() { PanelController::Instance().Close(PanelName()); }

void PanelBase::DestroyThisPanelObj() {
    // A local copy of the name: Destroy erases the registry entry and receives this string by
    // reference, so it must not be the map's own key.
    std::string key = PanelName();
    auto& panels = PanelController::Instance().panels;
    auto it = panels.find(key);
    if (it == panels.end()) return;  // not registered: it only stays hidden
    PanelBase* registered = it->second.get();
    if (!registered) {
        panels.erase(it);
        return;
    }
    switch (registered->cacheType) {
        case CacheType::RealTime: registered->Destroy(registered, key); break;
        case CacheType::Cache:
            registered->isCaching = true;
            // Each close adds its own call: the first one due destroys a panel that was not reopened.
            Invoke("WaitCaching", kCacheSeconds, [this] { WaitCaching(); });
            break;
        case CacheType::Always: registered->isCaching = true; break;
    }
}

void PanelBase::WaitCaching() {
    // A reopen through PanelController clears isCaching, which turns a call that is still waiting
    // into a no-op.
    if (!isCaching) return;
    std::string key = PanelName();
    auto& panels = PanelController::Instance().panels;
    auto it = panels.find(key);
    if (it == panels.end()) return;
    if (PanelBase* registered = it->second.get()) registered->Destroy(registered, key);
    else panels.erase(it);
}

void PanelBase::Destroy(PanelBase* panel, const std::string& name) {
    if (!panel) return;
    panel->RemoveGuideInfos();
    // Unregistered before the objects go, so an open from here on finds no entry and builds a new
    // panel.
    PanelController::Instance().panels.erase(name);
    engine::Destroy(panel->panelObject());
    engine::Destroy(panel);
    // Memory is reclaimed at every panel destruction: the loader's bundles and caches, then every asset
    // nothing holds any more.
    if (auto& loader = LoaderManager::Instance().loader) loader->UnloadUnUsedAtlas(false);
    engine::Resources::UnloadUnusedAssets();
}

// The scale is read once, when the action is added, so a click during a running squeeze still
// returns to the original size. With an x scale of 1.2 the button shrinks to 1.08, grows back to
// 1.2, and the callback runs after about 0.2 s. Each call adds another listener, so calling this
// at every open would repeat the action.
void PanelBase::OnClickEventForButton(engine::Button* button, std::function<void()> callback) {
    if (!button) return;
    engine::RectTransform* rect = button->transform();
    float s = rect->localScale().x;
    button->onClick.AddListener([rect, s, callback = std::move(callback)] {
        engine::tween::NewSequence()
            .Append(engine::tween::DOScale(rect, 0.9f * s, 0.1f))
            .Append(engine::tween::DOScale(rect, s, 0.1f))
            .AppendCallback(callback)
            .SetTarget(rect);
    });
}

void PanelBase::MarkButtonClick(MarkButtonType) {}

// The analytics facade does nothing, so there is no duration to report.
void PanelBase::ReportPanelDuration() {}

void PanelBase::CheckGuideOnShow() {
    auto& prefs = VessaData::Instance();
    // Step index 7 still gathers markers; from 8 on the method returns at once. A missing entry
    // counts as 0.
    if (prefs.GetInt("guideStepIndex", 0) > 7) return;
    guideInfos.clear();
    if (engine::GameObject* root = panelObject()) {
        for (auto* c : root->GetComponentsInChildren<engine::Component>(false))
            if (auto* m = dynamic_cast<IGuideMarker*>(c)) guideInfos.push_back({c, m->MarkerGuideID()});
    }
    int next = prefs.GetInt("GuideNextID", 1);
    bool hasNext = false;
    for (auto& g : guideInfos) hasNext = hasNext || g.GuideID == next;
    // One marker for the next step is enough to check the whole panel. With GuideNextID 3 and
    // markers 3 and 5, both are checked; with markers 4 and 5 none is, though they stay in
    // guideInfos.
    if (!hasNext) return;
    // Copies: a marker's registration may change what this panel holds.
    auto markers = guideInfos;
    for (auto& g : markers)
        if (auto* m = g.marker()) m->CheckCollectState();
    if (auto& show = GuideHandOver::Current().showGuideIfNeed) show();
}

void PanelBase::RemoveGuideInfos() {
    auto& tutorial = GuideHandOver::Current();
    // Moved out first, so the tutorial calls below cannot disturb the loop by changing this
    // panel's list. The list is emptied even when no tutorial calls are installed.
    auto markers = std::move(guideInfos);
    guideInfos.clear();
    if (!tutorial.isHaveGuideInfo || !tutorial.removeGuideInfoByID) return;
    for (auto& g : markers)
        if (tutorial.isHaveGuideInfo(g.GuideID)) tutorial.removeGuideInfoByID(g.GuideID);
}

}  // namespace Zelt
