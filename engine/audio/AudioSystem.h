// The audio backend of the running engine. It starts on first use: headless runs take the null
// backend and never open a device; others open SDL_mixer and, when there is no device, fall back to
// the null backend with one warning. Voices move on at the start of each frame (the input phase), by
// the frame's unscaled step. The backend closes with the engine that started it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
public:
    // Starts the backend when needed; an Engine must exist.
    static AudioBackend& Backend();
    // The running backend, or null when none has started for the current engine.
    static AudioBackend* Current();

    // Replaces the backend of the running engine (tests, tools); voices of the old one are dropped.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    // Grows each time a backend starts, so a source can tell that its voice belongs to an older one.
    static uint64_t Generation();

    // The backend Backend() starts with: the null one when headless; otherwise SDL_mixer, or the null
    // one and a warning naming the reason when no device opens.
    static std::unique_ptr<AudioBackend> MakeBackend(bool headless);
};

}  // namespace engine
