// The timing and start settings of a particle system (template field "main"). Start delay and start
// lifetime are constants here, so each one's multiplier is the value itself, in seconds. Sizes and
// speeds are world units for scene systems and the canvas's units under a canvas.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/ParticleModules.h"
#include "engine/core/Color.h"
#include "engine/serial/Fields.h"

namespace engine {

struct ParticleMainModule {
    float duration = 5.0f;  // seconds of emission per cycle
    bool loop = true;
    float startDelay = 0.0f;       // seconds between Play and the first particle
    float startLifetime = 5.0f;    // seconds each particle lives
    float simulationSpeed = 1.0f;  // factor on the frame time
    bool playOnAwake = true;       // plays whenever its object becomes active
    ParticleRange startSpeed{1.0f, 1.0f};
    ParticleRange startSize{1.0f, 1.0f};
    ParticleRange startRotation{0.0f, 0.0f};  // degrees
    ParticleRange rotationSpeed{0.0f, 0.0f};  // degrees a second
    float lifetimeSpread = 0.0f;              // each lives startLifetime × (1 − spread × a unit value)
    float gravity = 0.0f;                     // pulls towards -y; negative: particles rise
    Color startColor = Color::White();
    int32_t maxParticles = 50;
    // "local": particles move with the system's object; "world": they stay where they were born.
    std::string simulationSpace = "local";

    float startDelayMultiplier() const { return startDelay; }
    void SetStartDelayMultiplier(float value) { startDelay = value; }
    float startLifetimeMultiplier() const { return startLifetime; }
    void SetStartLifetimeMultiplier(float value) { startLifetime = value; }
};
ENGINE_FIELDS(ParticleMainModule, duration, loop, startDelay, startLifetime, simulationSpeed, playOnAwake, startSpeed,
              startSize, startRotation, rotationSpeed, lifetimeSpread, gravity, startColor, maxParticles,
              simulationSpace)

}  // namespace engine
