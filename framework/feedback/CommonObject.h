#pragma once
// The start scene's holder of the background music (the audio source on its own object, following the
// sound switch) and of a tap effect that replays at every press once built.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "framework/feedback/TapEffect.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace Zelt {

class CommonObject : public engine::Component {
public:
    static engine::Ref<CommonObject> _instance;

    engine::Ref<engine::AudioSource> bg;  // the background music

    std::string_view TypeName() const override { return "CommonObject"; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Plays the music when on, stops it when off (heard on OnSoundStateChange).
    void SetBGSwitch(bool on);
    void PlaySoundEff() {}
    // Builds the tap effect under `parent` and keeps the parent.
    void InsClickPtc(engine::GameObject* parent);
    // Builds the effect first when needed (under the kept parent), then shows or hides it.
    void SetActive(bool show);
    const TapEffect& tapEffect() const { return effect_; }

private:
    TapEffect effect_;
    engine::Ref<engine::GameObject> effectParent;
    engine::RoutineHandle tapRoutine;
    bool listening_ = false;
};

}  // namespace Zelt
