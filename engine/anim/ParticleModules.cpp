// Evaluating the lifetime curves and gradients: linear between keys, the ends held, at most 16 keys read.
#include "engine/anim/ParticleModules.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kMaxKeys = 16;
constexpr float kMaxValue = 10000.0f;

float Bounded(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kMaxValue, kMaxValue); }
}  // namespace

float ParticleCurve::Evaluate(float t) const {
    const size_t n = std::min(keys.size(), kMaxKeys);
    if (n == 0) return 1.0f;
    if (!(t > keys[0].time)) return Bounded(keys[0].value);
    for (size_t i = 1; i < n; ++i) {
        const ParticleKey &a = keys[i - 1], &b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return Bounded(a.value + (b.value - a.value) * f);
    }
    return Bounded(keys[n - 1].value);
}

Color ParticleGradient::Evaluate(float t) const {
    const size_t n = std::min(keys.size(), kMaxKeys);
    if (n == 0) return Color::White();
    if (!(t > keys[0].time)) return keys[0].color;
    for (size_t i = 1; i < n; ++i) {
        const ParticleColorKey &a = keys[i - 1], &b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return {a.color.r + (b.color.r - a.color.r) * f, a.color.g + (b.color.g - a.color.g) * f,
                a.color.b + (b.color.b - a.color.b) * f, a.color.a + (b.color.a - a.color.a) * f};
    }
    return keys[n - 1].color;
}

}  // namespace engine
