// The timing settings of a particle system (template field "main"). Start delay and start lifetime
// are constants here, so each one's multiplier is the value itself, in seconds.
#pragma once

#include "engine/serial/Fields.h"

namespace engine {

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of emission per cycle
    bool loop = true;
    float startDelay = 0.0f;       // seconds between Play and the first particle
    float startLifetime = 5.0f;    // seconds each particle lives
    float simulationSpeed = 1.0f;  // factor on the frame time
    bool playOnAwake = true;       // plays whenever its object becomes active

    float startDelayMultiplier() const { return startDelay; }
    void SetStartDelayMultiplier(float value) { startDelay = value; }
    float startLifetimeMultiplier() const { return startLifetime; }
    void SetStartLifetimeMultiplier(float value) { startLifetime = value; }
};
ENGINE_FIELDS(ParticleMainModule, duration, loop, startDelay, startLifetime, simulationSpeed, playOnAwake)

}  // namespace engine
