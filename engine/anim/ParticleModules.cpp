// Evaluating the lifetime curves and gradients: linear between keys, the ends held, at most 16 keys read.
#include "engine/anim/ParticleModules.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kMaxKeys = 16;

// The two keys around `t` and how far `t` lies from the first to the second; one key twice where a
// key is held (before the first, after the last). Keys need not be sorted: the walk stops at the
// first key at or after `t`, having passed only keys before it. `keys` is not empty.
template <class Key>
struct Segment {
    const Key* from;
    const Key* to;
    float f;
};

template <class Key>
Segment<Key> SegmentAt(const std::vector<Key>& keys, float t) {
    const size_t n = std::min(keys.size(), kMaxKeys);
    if (!(t > keys[0].time)) return {&keys[0], &keys[0], 0.0f};
    for (size_t i = 1; i < n; ++i) {
        const Key &a = keys[i - 1], &b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        return {&a, &b, span > 0.0f ? (t - a.time) / span : 1.0f};
    }
    return {&keys[n - 1], &keys[n - 1], 0.0f};
}
}  // namespace

float ParticleBounded(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -kMaxParticleValue, kMaxParticleValue);
}

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    const Segment<ParticleKey> s = SegmentAt(keys, t);
    if (s.from == s.to) return ParticleBounded(s.from->value);
    return ParticleBounded(s.from->value + (s.to->value - s.from->value) * s.f);
}

Color ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    const Segment<ParticleColorKey> s = SegmentAt(keys, t);
    return s.from == s.to ? s.from->color : Color::Lerp(s.from->color, s.to->color, s.f);
}

}  // namespace engine
