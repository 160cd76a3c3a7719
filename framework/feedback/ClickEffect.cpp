/*
 * Builds the tap effect on the singleton and holds one press listener on the bus until release.
 */
#include "framework/feedback/ClickEffect.h"

#include "engine/core/GameObject.h"
#include "framework/events/EventCenter.h"

namespace Zelt {

void ClickEffect::Init() {
    ClickEffect& self = Instance();
    self.InsClickPtc(engine::FindObject("CanvasTips"));
    // Init can run again without adding a second listener. RemoveListener drops one match per
    // call, so a duplicate would still be registered after OnRelease.
    if (!self.listening_) {
        self.listening_ = true;
        EventCenter::AddListener(FrameEventType::OnMouseClickDown, Bind(&self, &ClickEffect::OnMouseClick));
    }
}

void ClickEffect::InsClickPtc(engine::GameObject* parent) {
    // When Build returns false, clickPtc keeps its previous value.
    if (effect_.Build(parent)) clickPtc = effect_.effectRoot;
}

engine::Routine ClickEffect::PlayEffect() { return TapEffect::Play(&effect_, true); }

void ClickEffect::SetActive(bool show) {
    if (engine::GameObject* g = clickPtc.get()) g->SetActive(show);
}

void ClickEffect::OnRelease() {
    if (listening_) {
        listening_ = false;
        EventCenter::RemoveListener(FrameEventType::OnMouseClickDown, Bind(this, &ClickEffect::OnMouseClick));
    }
    SingleTon<ClickEffect>::Reset();  // last: this object goes with it
}

}  // namespace Zelt
