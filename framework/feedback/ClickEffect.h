#pragma once
// The framework's tap effect, built at start-up under "CanvasTips". Its press listener does nothing, so the
// effect stays parked; PlayEffect is the real-time tap routine for whoever wants to start it.
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "framework/feedback/TapEffect.h"
#include "framework/singleton/Singleton.h"

namespace engine {
class GameObject;
}

namespace Zelt {

// Tracked: its bus listeners read as gone once it is dropped.
class ClickEffect : public engine::Tracked {
public:
    static ClickEffect& Instance() { return SingleTon<ClickEffect>::Instance(); }

    engine::Ref<engine::GameObject> clickPtc;  // the effect object

    // The fourth start-up handler.
    static void Init();
    void InsClickPtc(engine::GameObject* parent);
    void OnMouseClick() {}
    engine::Routine PlayEffect();
    void SetActive(bool show);
    // Empties the singleton and stops listening.
    void OnRelease();

private:
    TapEffect effect_;
    bool listening_ = false;
};

}  // namespace Zelt
