// The audio module's asset and component types.
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    AudioClip::RegisterLoader();
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
