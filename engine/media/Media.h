#pragma once
// engine/media: audio, particles and animation clips.
//   AudioClip       WAV clips (engine/media/AudioClip.h)
//   AudioDevice     the output: recording null device headless, SDL2 on the desktop (AudioDevice.h)
//   AudioSource     component playing clips (AudioSource.h)
//   ParticleSystem  sprite particles drawn among the UI graphics (ParticleSystem.h)
//   AnimationClip   keyframed subtree properties and events (AnimationClip.h)
//   Animator        component playing clips by name (Animator.h)
//   EventMethods    methods animation events call by name (EventMethods.h)
//   MediaAssets     Resources loaders for ".wav" and ".anim" (MediaAssets.h)
#include "engine/media/AnimationClip.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/AudioSource.h"
#include "engine/media/EventMethods.h"
#include "engine/media/MediaAssets.h"
#include "engine/media/ParticleSystem.h"

namespace engine {
// Registers AudioSource, ParticleSystem and Animator for templates and the media resource loaders.
void RegisterMediaComponents();
}  // namespace engine
