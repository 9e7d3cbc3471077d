// The easing formulas, each written over t in 0..1.
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Turns linear progress into eased progress. Evaluate clamps t and hands it to the helper of the
// curve's family, which picks the in, out or in-out form from the ease value. Nothing is kept
// between calls, so the result depends on the arguments alone.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;

float Power(Ease ease, float t, float n, Ease in, Ease out) {
    if (ease == in) return std::pow(t, n);
    // The out form is the in form turned round, 1 - in(1 - t), and in-out joins a half-size copy
    // of each at 0.5. For n = 2 and t = 0.25 the three give 0.0625, 0.4375 and 0.125.
    if (ease == out) return 1.0f - std::pow(1.0f - t, n);
    return t < 0.5f ? 0.5f * std::pow(2.0f * t, n) : 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), n);
}

float Sine(Ease ease, float t) {
    if (ease == Ease::InSine) return 1.0f - std::cos(t * kHalfPi);
    if (ease == Ease::OutSine) return std::sin(t * kHalfPi);
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float Expo(Ease ease, float t) {
    // The ends are returned outright because the powers miss them: the in form would give 2^-10,
    // about 0.001, at t = 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::InExpo) return std::pow(2.0f, 10.0f * (t - 1.0f));
    if (ease == Ease::OutExpo) return 1.0f - std::pow(2.0f, -10.0f * t);
    return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

float Circ(Ease ease, float t) {
    if (ease == Ease::InCirc) return 1.0f - std::sqrt(1.0f - t * t);
    if (ease == Ease::OutCirc) return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
    // Runs from -1 at the middle to 0 at the end, which takes the result from 0.5 to 1.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshoot, float period) {
    // Circ relies on this range: beyond it the square roots would get negative numbers.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        // Unset is linear here; the service's default ease is not looked up.
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: case Ease::OutSine: case Ease::InOutSine: return Sine(ease, t);
        case Ease::InQuad: case Ease::OutQuad: case Ease::InOutQuad:
            return Power(ease, t, 2.0f, Ease::InQuad, Ease::OutQuad);
        case Ease::InCubic: case Ease::OutCubic: case Ease::InOutCubic:
            return Power(ease, t, 3.0f, Ease::InCubic, Ease::OutCubic);
        case Ease::InQuart: case Ease::OutQuart: case Ease::InOutQuart:
            return Power(ease, t, 4.0f, Ease::InQuart, Ease::OutQuart);
        case Ease::InQuint: case Ease::OutQuint: case Ease::InOutQuint:
            return Power(ease, t, 5.0f, Ease::InQuint, Ease::OutQuint);
        case Ease::InExpo: case Ease::OutExpo: case Ease::InOutExpo: return Expo(ease, t);
        case Ease::InCirc: case Ease::OutCirc: case Ease::InOutCirc: return Circ(ease, t);
        case Ease::InBack: case Ease::OutBack: case Ease::InOutBack: return Back(ease, t, overshoot);
        case Ease::InElastic: case Ease::OutElastic: case Ease::InOutElastic:
            return Elastic(ease, t, overshoot, period);
        case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce:
            // At t = 0.25 the first half takes BounceOut(0.5) = 0.765625 and gives 0.5 * (1 -
            // 0.765625), about 0.117.
            return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

float Easing::Back(Ease ease, float t, float s) {
    // With s = 1.70158 and t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088: the value
    // backs off below 0 first. With s = 0 it is plain t cubed.
    if (ease == Ease::InBack) return t * t * ((s + 1.0f) * t - s);
    if (ease == Ease::OutBack) {
        const float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    // Each half is drawn at half height, which would halve the overshoot too; the larger factor
    // brings it back to about 0.1 for the default s.
    const float k = s * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((k + 1.0f) * u - k));
    }
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
}

// Amplitudes below 1 cannot reach the end value, so they are taken as 1.
float Easing::Elastic(Ease ease, float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = period > 0.0f ? period : (ease == Ease::InOutElastic ? 0.45f : 0.3f);
    const float a = std::max(amplitude, 1.0f);
    // Shifts the sine so that wave(0) is -1 for each amplitude, which makes the in form arrive at
    // 1 and the in-out halves meet at 0.5. For a = 1 it is p / 4. The asin needs a >= 1, assured
    // above.
    const float s = p / (2.0f * kPi) * std::asin(1.0f / a);
    auto wave = [&](float u) { return a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p); };
    if (ease == Ease::InElastic) return -wave(t - 1.0f);
    if (ease == Ease::OutElastic) {
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
    }
    const float u = 2.0f * t - 1.0f;
    if (u < 0.0f) return -0.5f * wave(u);
    return 0.5f * a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) + 1.0f;
}

float Easing::BounceOut(float t) {
    // n is d squared, so the first arc reaches 1 at t = 1 / d. The later arcs dip to 0.75, 0.9375
    // and 0.984375 and meet at 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace engine
