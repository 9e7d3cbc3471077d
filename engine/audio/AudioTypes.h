// Registers the audio module with the resources module: the AudioClip loader for "Audio/<name>" and
// the AudioSource component type for templates. Called by RegisterEngineComponents; safe to repeat.
#pragma once

namespace engine {

void RegisterAudioTypes();

}  // namespace engine
