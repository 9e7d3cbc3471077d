// Gradient evaluation: colour and alpha are looked up in their own sorted key lists.
#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
// Index of the first key after `time` (keys sorted), and the blend factor from the key before it.
template <class Key>
float Segment(const std::vector<Key>& keys, float time, size_t& upper) {
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& key) { return t < key.time; });
    upper = static_cast<size_t>(it - keys.begin());
    if (upper == 0 || upper == keys.size()) return 0.0f;
    // keys[upper - 1].time <= time < keys[upper].time, so the span is never 0.
    const float from = keys[upper - 1].time;
    return (time - from) / (keys[upper].time - from);
}

template <class Key, class Value, class Get, class Blend>
Value Lookup(const std::vector<Key>& keys, float time, Value fallback, Get get, Blend blend) {
    if (keys.empty()) return fallback;
    size_t upper = 0;
    const float t = Segment(keys, time, upper);
    if (upper == 0) return get(keys.front());
    if (upper == keys.size()) return get(keys.back());
    return blend(get(keys[upper - 1]), get(keys[upper]), t);
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb = Lookup(
        colorKeys_, time, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](const Color& x, const Color& y, float t) { return Color::Lerp(x, y, t); });
    const float alpha = Lookup(
        alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float x, float y, float t) { return x + (y - x) * t; });
    rgb.a = alpha;
    return rgb;
}

}  // namespace engine
