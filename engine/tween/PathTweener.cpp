// Path movement: the path is sampled once at start-up; each step finds its distance on the samples.
#include "engine/tween/PathTweener.h"

#include <algorithm>

namespace engine {

// Moves a target along a path by distance covered, so unevenly spaced points do not change its
// speed. Setup stores the accessors and the points, Startup reads the real start and has Measure
// build the samples, and Apply turns each eased value into a place on them; the calls need that
// order. samples_ and lengths_ run in parallel, each length being the distance from the start to
// that sample.
void PathTweener::Setup(InstanceId target, Getter get, Setter set, std::span<const glm::vec3> points,
                        float duration, PathType type, PathMode mode, int resolution) {
    SetTarget(target);
    get_ = get;
    set_ = set;
    type_ = type;
    mode_ = mode;
    // With no steps, Measure would add nothing after the start of a curve.
    resolution_ = std::max(resolution, 1);
    points_.clear();
    points_.push_back(glm::vec3(0.0f));  // the start, read at start-up
    points_.insert(points_.end(), points.begin(), points.end());
    SetDuration(duration);
}

bool PathTweener::Startup() {
    Object* obj = LiveTarget();
    if (!obj) return false;
    // Read now and not in Setup, so a target moved in between starts from where it is.
    points_.front() = get_(obj);
    Measure();
    return true;
}

// Catmull-Rom through points i and i + 1, the end points standing in for their missing neighbours.
glm::vec3 PathTweener::CurvePoint(size_t segment, float t) const {
    const size_t last = points_.size() - 1;
    const glm::vec3& p0 = points_[segment == 0 ? 0 : segment - 1];
    const glm::vec3& p1 = points_[segment];
    const glm::vec3& p2 = points_[segment + 1];
    // With three points, segment 1 uses points 0, 1, 2 and 2 again. The segment must be below the
    // last index, as Measure ensures.
    const glm::vec3& p3 = points_[std::min(segment + 2, last)];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

void PathTweener::Measure() {
    samples_.clear();
    lengths_.clear();
    samples_.push_back(points_.front());
    lengths_.push_back(0.0f);
    // A straight leg needs only its end point, since PointAtDistance interpolates between samples.
    const int steps = type_ == PathType::CatmullRom ? resolution_ : 1;
    for (size_t s = 0; s + 1 < points_.size(); ++s) {
        // Starts at 1 because the point at t = 0 is already the last sample.
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const glm::vec3 p = type_ == PathType::CatmullRom ? CurvePoint(s, t) : points_[s + 1];
            // Must come before the push below, while back() is still the previous sample.
            lengths_.push_back(lengths_.back() + glm::length(p - samples_.back()));
            samples_.push_back(p);
        }
    }
}

glm::vec3 PathTweener::PointAtDistance(float distance) const {
    if (samples_.empty()) return glm::vec3(0.0f);
    // Eases that overshoot give distances outside the path; they are held at its ends.
    if (distance <= 0.0f || samples_.size() == 1) return samples_.front();
    if (distance >= lengths_.back()) return samples_.back();
    // For lengths 0, 3, 7 and distance 4 this finds index 2, and f is (4 - 3) / 4 = 0.25.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t i = static_cast<size_t>(it - lengths_.begin());  // 1 .. size - 1
    const float span = lengths_[i] - lengths_[i - 1];
    const float f = span > 0.0f ? (distance - lengths_[i - 1]) / span : 0.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

bool PathTweener::Apply(float eased, int loop) {
    Object* obj = LiveTarget();
    if (!obj) return false;
    glm::vec3 p = PointAtDistance(eased * length());
    // Each loop starts where the last ended: on a path from x = 0 to 10, loop 2 adds 20.
    if (loopType() == LoopType::Incremental) p += (samples_.back() - samples_.front()) * static_cast<float>(loop);
    set_(obj, p);
    return true;
}

void PathTweener::ResetForReuse(const TweenSettings& defaults) {
    TweenCore::ResetForReuse(defaults);
    get_ = nullptr;
    set_ = nullptr;
    type_ = PathType::Linear;
    mode_ = PathMode::Full3D;
    resolution_ = 10;
    points_.clear();
    samples_.clear();
    lengths_.clear();
}

}  // namespace engine
