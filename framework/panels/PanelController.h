#pragma once
// Opens, reuses and closes panels by type; knows the four layers under "CanvasRoot", keeps the registry of
// panels that are open or kept, shows the loading window while a heavy panel is built and gives every button
// of a shown panel the click sound once.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/panels/Args.h"
#include "framework/panels/PanelBase.h"
#include "framework/panels/PanelTypes.h"
#include "framework/singleton/Singleton.h"

namespace engine {
class Routine;
}

namespace Zelt {

class PanelController {
public:
    static PanelController& Instance() { return SingleTon<PanelController>::Instance(); }

    // --- State ---
    std::map<std::string, engine::Ref<PanelBase>> panels;                  // type name -> open or kept panel
    std::map<PanelOrder, engine::Ref<engine::RectTransform>> panelOrders;  // layer objects
    engine::Ref<engine::RectTransform> root;                               // "CanvasRoot"
    engine::Ref<engine::RectTransform> canvas;                             // not used
    std::string MainPanelName;
    // The loading window opened by OpenLoading (registered with PanelTypes under this name).
    std::string LoadingPanelName = "Zelt.LoadingPanel";

    // The third start-up handler: finds "CanvasRoot" and its layers.
    void Init();

    // Opens T with `para` (handed untouched to OnShow). Returns the panel: the reused one, the new one, or,
    // for a loading panel, the one still being built (also when it is asked for again meanwhile). Null when
    // the panel cannot be built (logged).
    template <class T>
    T* Open(engine::Args para = {}) {
        std::string key = PanelTypes::NameOf<T>();
        if (PanelBase* p = Reuse(key, para)) return dynamic_cast<T*>(p);
        if (PanelBase* p = Pending(key)) return dynamic_cast<T*>(p);
        return dynamic_cast<T*>(Build(key, std::make_unique<T>(), std::move(para)));
    }
    // Opens a panel type registered with PanelTypes by name; null when the name is unknown (logged).
    PanelBase* OpenByName(const std::string& name, engine::Args para = {});
    // Closes the panel registered under `name` (its close steps and cache policy); nothing when unknown.
    void Close(const std::string& name);
    template <class T>
    void Close() {
        Close(PanelTypes::NameOf<T>());
    }
    // The registered (open or kept) panel of a name, or null.
    PanelBase* Get(const std::string& name) const;
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Get(PanelTypes::NameOf<T>()));
    }
    // The layer object of an order (null before Init).
    engine::GameObject* Layer(PanelOrder order) const;

    // Gives every button under `root` (the root included; inactive ones too when asked) the click sound
    // exactly once, except buttons whose object name contains "Item".
    void BindChildButtonClickSound(engine::GameObject* root, bool includeInactive);
    // A timed routine that closes the panel of `name` and ends.
    engine::Routine CloseRoutine(std::string name);

    // Plays the sound effect "click" through what SetClickSoundPlayer installed.
    static void PlayClickSound();
    // Where PlayClickSound sends the sound (the feedback module installs AudioCtr::Play("click")).
    static void SetClickSoundPlayer(std::function<void()> play);

private:
    PanelBase* Reuse(const std::string& key, const engine::Args& para);
    PanelBase* Pending(const std::string& key) const;
    PanelBase* Build(const std::string& key, std::unique_ptr<PanelBase> panel, engine::Args para);
    void Place(PanelBase* panel);
    engine::Routine OpenLoading(engine::Ref<PanelBase> panel, std::string key, engine::Args para);
    // Loading panels being built, by type name: a second Open returns the same one.
    std::map<std::string, engine::Ref<PanelBase>> pending_;
};

}  // namespace Zelt
