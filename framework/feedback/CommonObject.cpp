/*
 * Switches the background music on sound-state events and replays one tap effect on each press.
 * The listener is added in Awake and removed in OnDestroy, and the effect is built on request.
 */
#include "framework/feedback/CommonObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/media/AudioSource.h"
#include "framework/events/EventCenter.h"

namespace Zelt {

engine::Ref<CommonObject> CommonObject::_instance;

void CommonObject::Awake() {
    _instance = this;
    bg = gameObject()->GetComponent<engine::AudioSource>();
    EventCenter::AddListener(::EventType::OnSoundStateChange, Bind(this, &CommonObject::SetBGSwitch));
    listening_ = true;
}

void CommonObject::OnDestroy() {
    // The flag limits removal to a listener that Awake really added; removing an absent key logs a
    // warning.
    if (listening_) {
        listening_ = false;
        EventCenter::RemoveListener(::EventType::OnSoundStateChange, Bind(this, &CommonObject::SetBGSwitch));
    }
    if (_instance.get() == this) _instance.reset();
}

void CommonObject::SetBGSwitch(bool on) {
    engine::AudioSource* music = bg.get();
    if (!music) return;
    if (on) music->Play();
    else music->Stop();
}

void CommonObject::Update() {
    if (!engine::Input::PointerDownThisFrame()) return;
    // The earlier replay is stopped first, so two routines started here never drive the same
    // effect_ together.
    StopRoutine(tapRoutine);
    tapRoutine = StartRoutine(TapEffect::Play(&effect_, false));
}

void CommonObject::InsClickPtc(engine::GameObject* parent) {
    effectParent = parent;
    effect_.Build(parent);
}

void CommonObject::SetActive(bool show) {
    if (!effect_.effectRoot) effect_.Build(effectParent.get());
    effect_.SetActive(show);
}

}  // namespace Zelt
