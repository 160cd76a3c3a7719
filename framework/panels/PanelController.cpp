/*
 * Keeps one panel per type name and drives it through its open and close steps. An open tries the
 * registry first, then the panels still being built, and builds a new one only when both give
 * nothing. A loading panel is finished by a routine behind the loading window and is registered
 * only after its waits, while other panels are built and shown within the call. A step may end the
 * panel's life, so the code holds it in a Ref and tests that again between steps.
 */
#include "framework/panels/PanelController.h"

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "framework/launcher/GameLanuch.h"

namespace Zelt {

namespace {
// Static rather than a controller member, so the installed sound survives a replaced
// PanelController.
std::function<void()>& ClickSoundPlayer() {
    static std::function<void()> play;
    return play;
}
}  // namespace

void PanelController::Init() {
    engine::GameObject* go = engine::FindObject("CanvasRoot");
    if (!go) {
        engine::Log::Error("PanelController: no \"CanvasRoot\" in the scene");
        return;
    }
    root = go->transform();
    static constexpr std::pair<PanelOrder, const char*> kLayers[] = {{PanelOrder::Canvas, "Canvas"},
                                                                     {PanelOrder::CanvasEffect, "CanvasEffect"},
                                                                     {PanelOrder::CanvasTips, "CanvasTips"},
                                                                     {PanelOrder::CanvasWindows, "CanvasWindows"}};
    for (auto& [order, name] : kLayers) {
        engine::GameObject* layer = go->Find(name);
        if (!layer) engine::Log::Error(std::string("PanelController: \"CanvasRoot\" has no layer \"") + name + "\"");
        // A missing layer is stored as null; Place then falls back to "CanvasRoot", so the panel
        // still opens.
        panelOrders[order] = layer ? layer->transform() : nullptr;
    }
}

engine::GameObject* PanelController::Layer(PanelOrder order) const {
    auto it = panelOrders.find(order);
    engine::RectTransform* t = it == panelOrders.end() ? nullptr : it->second.get();
    return t ? t->gameObject() : nullptr;
}

PanelBase* PanelController::Get(const std::string& name) const {
    auto it = panels.find(name);
    return it == panels.end() ? nullptr : it->second.get();
}

// Shows a registered panel again. Null sends the caller on to Pending and then to building a new
// panel.
PanelBase* PanelController::Reuse(const std::string& key, const engine::Args& para) {
    auto it = panels.find(key);
    if (it == panels.end()) return nullptr;
    // A copy of the reference, because the steps below may erase the registry entry and make the
    // iterator invalid.
    engine::Ref<PanelBase> panel = it->second;
    if (!panel || panel->IsDestroyPending()) {
        // Freed (or being freed) behind the registry's back: build a new one.
        panels.erase(it);
        return nullptr;
    }
    bool wasKept = panel->isCaching;
    panel->OnShow(para);
    if (panel) panel->OpenAnimation();
    // Cleared only if the panel was kept on entry. If it was already open and its own OnShow
    // closes it, the mark set by that close stays.
    if (wasKept && panel) panel->isCaching = false;
    return panel.get();
}

PanelBase* PanelController::Pending(const std::string& key) const {
    auto it = pending_.find(key);
    return it == pending_.end() ? nullptr : it->second.get();
}

void PanelController::Place(PanelBase* panel) {
    engine::GameObject* obj = panel->panelObject();
    if (!obj) return;
    engine::GameObject* layer = Layer(panel->panelOrder);
    if (!layer && root) layer = root->gameObject();
    obj->SetParent(layer, false);
}

PanelBase* PanelController::Build(const std::string& key, std::unique_ptr<PanelBase> made, engine::Args para) {
    // Finds the canvas on demand when Init has not run yet or the earlier root object is gone.
    if (!root) Init();
    engine::GameObject* rootObject = root ? root->gameObject() : nullptr;
    if (!rootObject) {
        engine::Log::Error("PanelController: cannot open " + key + " without \"CanvasRoot\"");
        return nullptr;
    }
    // Pending gave nothing before this point, so an entry left here can only refer to a freed
    // panel.
    pending_.erase(key);
    engine::Ref<PanelBase> panel = static_cast<PanelBase*>(rootObject->AddComponentInstance(std::move(made)));
    // Must precede the lines below: OnInit sets the path, layer, cache type and isLoading that
    // they read.
    panel->OnInit();
    if (!panel) return nullptr;
    if (panel->isLoading) {
        // Kept apart from the registry while it is built, so Get and Close do not find it yet, but
        // a second open does.
        pending_[key] = panel;
        engine::Component* host = GameLanuch::_instance.get();
        // Without a launcher the panel itself runs the routine.
        if (!host) host = panel.get();
        host->StartRoutine(OpenLoading(panel, key, std::move(para)));
        return panel.get();
    }
    if (!panel->Init()) {
        engine::Destroy(panel.get());
        return nullptr;
    }
    Place(panel.get());
    panel->Inited();
    if (!panel) return nullptr;
    // Registered before OnShow, so a panel that closes itself while being shown is found by Close.
    panels[key] = panel;
    panel->OnShow(para);
    if (panel) panel->OpenAnimation();
    return panel.get();
}

// Runs on the launcher; the controller may be replaced meanwhile, so it is looked up after every wait.
engine::Routine PanelController::OpenLoading(engine::Ref<PanelBase> panel, std::string key, engine::Args para) {
    // Copied, so the window closed at the end is the one opened here even if LoadingPanelName
    // changes during the waits.
    std::string loading = Instance().LoadingPanelName;
    Instance().OpenByName(loading, {1.0f});
    // Shared by the failure exits: drops the pending entry so a later open can start afresh,
    // destroys what is left of the panel, and takes the loading window away.
    auto fail = [&] {
        Instance().pending_.erase(key);
        if (panel) {
            engine::Destroy(panel->panelObject());
            engine::Destroy(panel.get());
        }
        Instance().Close(loading);
    };
    if (!panel || !panel->Init()) {
        fail();
        co_return;
    }
    Instance().Place(panel.get());
    // The template is placed before this wait, Inited runs after it, and the panel is shown after
    // a second one: about 1 s in total. The panel may be destroyed during either wait, hence the
    // test after each.
    co_await engine::Seconds{0.5f};
    if (!panel) {
        fail();
        co_return;
    }
    panel->Inited();
    co_await engine::Seconds{0.5f};
    if (!panel) {
        fail();
        co_return;
    }
    PanelController& self = Instance();
    self.pending_.erase(key);
    self.panels[key] = panel;
    panel->OnShow(para);
    if (panel) panel->OpenAnimation();
    // Closed last, so the loading window stays up until the panel has been shown.
    Instance().Close(loading);
}

PanelBase* PanelController::OpenByName(const std::string& name, engine::Args para) {
    if (PanelBase* p = Reuse(name, para)) return p;
    if (PanelBase* p = Pending(name)) return p;
    auto made = PanelTypes::Create(name);
    if (!made) {
        engine::Log::Error("PanelController: no panel type named \"" + name + "\"");
        return nullptr;
    }
    return Build(name, std::move(made), std::move(para));
}

void PanelController::Close(const std::string& name) {
    auto it = panels.find(name);
    if (it == panels.end()) return;
    // Held by its own reference because CloseAnimation may erase the entry that the iterator
    // points to.
    engine::Ref<PanelBase> panel = it->second;
    if (!panel) {
        panels.erase(it);
        return;
    }
    panel->CloseAnimation();
}

void PanelController::BindChildButtonClickSound(engine::GameObject* subtree, bool includeInactive) {
    if (!subtree) return;
    const engine::Action<> sound(&PanelController::PlayClickSound);
    for (auto* button : subtree->GetComponentsInChildren<engine::Button>(includeInactive)) {
        // A case-sensitive substring test: "ItemSlot" and "BuyItem" are skipped, "items" is not.
        if (button->gameObject()->name().find("Item") != std::string::npos) continue;
        button->onClick.RemoveListener(sound);
        button->onClick.AddListener(sound);
    }
}

// Takes the name by value so the routine owns it however late it runs.
engine::Routine PanelController::CloseRoutine(std::string name) {
    Instance().Close(name);
    co_return;
}

// The feedback module installs AudioCtr's "click" here at boot (InstallFrameworkServices).
void PanelController::PlayClickSound() {
    if (auto& play = ClickSoundPlayer()) play();
}

void PanelController::SetClickSoundPlayer(std::function<void()> play) { ClickSoundPlayer() = std::move(play); }

}  // namespace Zelt
