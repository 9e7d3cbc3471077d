// The particle settings besides the main module, each a template field of ParticleSystem: emission (a
// rate over time and bursts), the start shape, size and colour over a particle's lifetime. Values
// are read as written; ParticleSystem bounds them where it uses them (counts capped, rates clamped).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/serial/ContainerCodecs.h"
#include "engine/serial/Fields.h"
#include "engine/ui/UiCodecs.h"

namespace engine {

// The largest magnitude a setting's number is taken at (speeds, sizes, distances, degrees, curve values).
constexpr float kMaxParticleValue = 10000.0f;
// `v` within ±kMaxParticleValue, 0 for NaN: how the settings' numbers are bounded where they are used.
float ParticleBounded(float v);

// A value picked uniformly between min and max (equal: a constant).
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
};
ENGINE_FIELDS(ParticleRange, min, max)

// `count` particles at once, `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0.0f;
    int32_t count = 0;
};
ENGINE_FIELDS(ParticleBurst, time, count)

struct ParticleEmission {
    float rateOverTime = 10.0f;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
};
ENGINE_FIELDS(ParticleEmission, rateOverTime, bursts)

// Where particles start and which way they go, in the system's local space:
//   "point"  at the origin, in any direction of the x-y plane;
//   "circle" inside a disc of `radius` in the x-y plane, outwards from its centre;
//   "cone"   inside a disc of `radius` in the x-z plane, up (+y) within `angle` degrees.
struct ParticleShape {
    std::string shapeType = "cone";
    float radius = 0.0f;
    float angle = 25.0f;
};
ENGINE_FIELDS(ParticleShape, shapeType, radius, angle)

// A value over a particle's lifetime (time 0 at birth, 1 at death), linear between keys; no key: 1.
struct ParticleKey {
    float time = 0.0f;
    float value = 1.0f;
};
ENGINE_FIELDS(ParticleKey, time, value)
struct ParticleCurve {
    std::vector<ParticleKey> keys;
    float Evaluate(float t) const;
};
ENGINE_FIELDS(ParticleCurve, keys)

// A colour over a particle's lifetime, linear between keys; no key: white.
struct ParticleColorKey {
    float time = 0.0f;
    Color color = Color::White();
};
ENGINE_FIELDS(ParticleColorKey, time, color)
struct ParticleGradient {
    std::vector<ParticleColorKey> keys;
    Color Evaluate(float t) const;
};
ENGINE_FIELDS(ParticleGradient, keys)

}  // namespace engine
