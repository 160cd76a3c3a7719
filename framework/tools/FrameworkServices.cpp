/*
 * Links the framework's parts through registrations and callbacks, then builds the start scene's
 * two sound objects. The installing half runs nothing itself: it stores Init functions in launcher
 * slots and a click callback in the panel controller for later use. The building half creates the
 * effects object first, then the music object with its audio source.
 */
#include "framework/tools/FrameworkServices.h"

#include "engine/core/GameObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/MediaAssets.h"
#include "framework/feedback/AudioCtr.h"
#include "framework/feedback/ClickEffect.h"
#include "framework/feedback/CommonObject.h"
#include "framework/feedback/InterfaceComponents.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageManager.h"
#include "framework/windows/Windows.h"

namespace Zelt {

void InstallFrameworkServices() {
    RegisterWindowPanels();
    RegisterFeedbackComponents();
    // The panels reach the sound only through this callback, so the AudioCtr lookup happens at
    // each click, not here.
    PanelController::SetClickSoundPlayer([] { AudioCtr::Play("click"); });
    GameLanuch::SetInitHandler(InitSlot::CommonData, &CommonData::Init);
    GameLanuch::SetInitHandler(InitSlot::LanguageManager, &LanguageManager::Init);
    GameLanuch::SetInitHandler(InitSlot::ClickEffect, &ClickEffect::Init);
}

void CreateFeedbackObjects(engine::GameObject* parent) {
    engine::GameObject* effects = engine::GameObject::Create("AudioCtr", parent);
    effects->AddComponent<AudioCtr>();

    // Built inactive so the source is set up before it wakes (and CommonObject finds it when it wakes).
    engine::GameObject* common = engine::GameObject::Create("CommonObject", parent);
    common->SetActive(false);
    auto* music = common->AddComponent<engine::AudioSource>();
    music->SetClip(engine::LoadAudioClip("Music/bgm"));
    music->SetLoop(true);
    music->SetVolume(0.5f);
    // The sound setting is read once here, so it must be readable before the scene is built.
    music->playOnAwake = AudioCtr::SoundOn();
    common->AddComponent<CommonObject>();
    common->SetActive(true);
}

}  // namespace Zelt
