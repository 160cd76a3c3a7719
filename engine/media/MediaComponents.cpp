// Template registration of the media components.
#include "engine/core/ComponentRegistry.h"
#include "engine/media/Media.h"

namespace engine {

void RegisterMediaComponents() {
    RegisterMediaLoaders();
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Animator>("Animator");
}

}  // namespace engine
