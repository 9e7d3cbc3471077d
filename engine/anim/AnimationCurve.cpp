// Curve evaluation (Hermite segments, binary search over sorted keys) and its JSON form.
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keys of equal time keep their given order, and Evaluate depends on it: with keys at 0, 1, 1, 2
// the curve runs up to the first key at 1 and leaves from the second.
void SortByTime(std::vector<Keyframe>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Slopes are per second while t runs 0 to 1, hence the factor `span`. EaseInOut(0, 0, 1, 1) at
// 0.25 gives h01 = 0.15625; the slopes of Linear(0, 0, 1, 1) add 0.140625 - 0.046875, making 0.25.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Must come before the weights: at t = 0 a zero weight times infinity would be NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // Two points at one time would divide by zero, so the slope is then 0.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({{timeStart, value, 0.0f, 0.0f}, {timeEnd, value, 0.0f, 0.0f}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    SortByTime(keys_);
}

// The search finds the first key not earlier than key.time, so inserting there keeps the order
// without sorting again.
size_t AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        // The insertion may reallocate and invalidate the old iterator, so the new one is kept for
        // the index.
        it = keys_.insert(it, key);
    }
    return static_cast<size_t>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with everything and would send the search below to end().
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key strictly after `time`; the segment is [it - 1, it].
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    // The clamps above ensure that a key lies on either side, so neither iterator leaves the
    // vector.
    return Hermite(*(it - 1), *it, time);
}

bool JsonCodec<AnimationCurve>::Read(const Json& json, AnimationCurve& value, ReadContext& ctx) {
    std::vector<Keyframe> parsed;
    bool ok = true;
    if (json.is_object()) {
        auto it = json.find("keys");
        if (it == json.end()) return true;  // no keys given: the curve stays as it is
        ReadContext::Scope scope(ctx, "keys");
        ok = ReadValue(*it, parsed, ctx);
        if (!it->is_array()) return false;
    } else {
        ok = ReadValue(json, parsed, ctx);
        if (!json.is_array()) return false;
    }
    // Reached for arrays only; when some element failed, what was parsed still replaces the keys
    // and false is answered.
    value.SetKeys(std::move(parsed));
    return ok;
}

Json JsonCodec<AnimationCurve>::Write(const AnimationCurve& value) {
    Json out = Json::object();
    out["keys"] = WriteValue(value.keys());
    return out;
}

}  // namespace engine
