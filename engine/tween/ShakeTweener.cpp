// Shakes: the offsets are drawn once at start-up from the engine's random service.
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// Shakes a vector value by planning random offsets at start-up and then interpolating between
// them. Startup records the origin and calls PlanOffsets, so the getter is not read again while
// Apply steps through the plan. Random numbers come from the engine when it exists, otherwise from
// a fixed-seed generator that gives the same series on each run.
float RandomRange(float min, float max) {
    if (Engine::HasInstance()) return Engine::Instance().random().Range(min, max);
    static std::mt19937 fallback{12345u};
    return std::uniform_real_distribution<float>(min, max)(fallback);
}

// Drawing z evenly and then an angle around the z axis spreads the directions evenly over the
// sphere.
glm::vec3 RandomUnit() {
    const float z = RandomRange(-1.0f, 1.0f);
    const float angle = RandomRange(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// A unit vector at right angles to `dir`, in a random direction around it.
glm::vec3 RandomPerpendicular(const glm::vec3& dir) {
    // The helper axis must not be nearly parallel to dir, or the cross product would be close to
    // zero and could not be normalized.
    const glm::vec3 helper = std::fabs(dir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 a = glm::normalize(glm::cross(dir, helper));
    const glm::vec3 b = glm::cross(dir, a);
    const float angle = RandomRange(0.0f, 6.2831853f);
    return a * std::cos(angle) + b * std::sin(angle);
}
}  // namespace

void ShakeTweener::Setup(InstanceId target, Getter get, Setter set, float duration, const ShakeOptions& options) {
    SetTarget(target);
    get_ = get;
    set_ = set;
    options_ = options;
    // At least one offset a second is planned, whatever the caller passes.
    options_.vibrato = std::max(options.vibrato, 1);
    options_.randomness = std::clamp(options.randomness, 0.0f, 180.0f);
    SetDuration(duration);
}

bool ShakeTweener::Startup() {
    Object* obj = LiveTarget();
    if (!obj) return false;
    origin_ = get_(obj);
    PlanOffsets();
    return true;
}

void ShakeTweener::PlanOffsets() {
    // A count of 2 is the least that leaves one offset between the zero ends. With vibrato 10 and
    // 0.5 seconds the count is 5, giving six entries of which 1 to 4 are drawn.
    const int count = std::max(2, static_cast<int>(std::lround(options_.vibrato * duration())));
    offsets_.assign(static_cast<size_t>(count) + 1, glm::vec3(0.0f));
    glm::vec3 dir = RandomUnit();
    for (int i = 1; i < count; ++i) {
        if (i > 1) {
            const float turn = RandomRange(-options_.randomness, options_.randomness);
            // Each direction is the reverse of the last, tilted by the random turn; with
            // randomness 0 the shake swings along one line.
            dir = Quaternion::AngleAxis(turn, RandomPerpendicular(dir)) * -dir;
        }
        // With count 5 the fade runs 0.8, 0.6, 0.4, 0.2.
        const float fade = options_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        offsets_[static_cast<size_t>(i)] = dir * options_.strength * fade;
    }
}

bool ShakeTweener::Apply(float eased, int /*loop*/) {
    Object* obj = LiveTarget();
    if (!obj) return false;
    const float segments = static_cast<float>(offsets_.size() - 1);
    const float x = std::clamp(eased, 0.0f, 1.0f) * segments;
    // The cap keeps i + 1 inside the list at the end: with five segments and eased 1, x is 5, i is
    // 4 and f is 1, which lands on the final zero offset.
    const size_t i = std::min(static_cast<size_t>(x), offsets_.size() - 2);
    const float f = x - static_cast<float>(i);
    glm::vec3 value = origin_ + offsets_[i] + (offsets_[i + 1] - offsets_[i]) * f;
    if (options_.snapping) value = glm::round(value);
    set_(obj, value);
    return true;
}

void ShakeTweener::ResetForReuse(const TweenSettings& defaults) {
    TweenCore::ResetForReuse(defaults);
    get_ = nullptr;
    set_ = nullptr;
    options_ = ShakeOptions{};
    origin_ = glm::vec3(0.0f);
    offsets_.clear();
}

}  // namespace engine
