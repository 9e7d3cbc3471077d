// A curve of keyframes with tangents, evaluated as cubic Hermite segments: the easing of page turns
// and the transform curves of animation clips. In JSON: {"keys": [{"time", "value", "inTangent",
// "outTangent"}]} or the bare array of keys; keys are kept sorted by time.
#pragma once

#include <vector>

#include "engine/serial/Fields.h"
#include "engine/serial/Serial.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per second) leaving the key to the left and to the right. An infinite slope on
    // either side of a segment holds the left key's value until the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};
ENGINE_FIELDS(Keyframe, time, value, inTangent, outTangent)

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points; the identity 0..1 easing is Linear(0, 0, 1, 1).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 without keys; the first or last key's value outside the keys' time range (clamped).
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    size_t length() const { return keys_.size(); }
    // Inserts in time order; a key at the time of an existing one replaces it. Answers its index.
    size_t AddKey(const Keyframe& key);
    void SetKeys(std::vector<Keyframe> keys);
    // Time of the last key, 0 without keys.
    float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

template <>
struct JsonCodec<AnimationCurve> {
    static bool Read(const Json& json, AnimationCurve& value, ReadContext& ctx);
    static Json Write(const AnimationCurve& value);
};
template <>
inline constexpr bool kReadsInPart<AnimationCurve> = true;

}  // namespace engine
