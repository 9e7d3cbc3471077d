// A tween that moves a position along a path: from where the target is at the start through the
// given points, straight or on a smooth curve, at constant speed.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class PathTweener final : public TweenCore {
public:
    using Getter = glm::vec3 (*)(Object*);
    using Setter = void (*)(Object*, const glm::vec3&);

    // `resolution`: samples per curve segment used to measure lengths (and to walk a curve).
    void Setup(InstanceId target, Getter get, Setter set, std::span<const glm::vec3> points, float duration,
               PathType type, PathMode mode, int resolution);
    PathMode mode() const { return mode_; }

    // The point at `distance` along the path measured at start-up (for tests and followers).
    glm::vec3 PointAtDistance(float distance) const;
    float length() const { return samples_.empty() ? 0.0f : lengths_.back(); }

protected:
    bool Startup() override;
    bool Apply(float eased, int loop) override;
    void ResetForReuse(const TweenSettings& defaults) override;

private:
    glm::vec3 CurvePoint(size_t segment, float t) const;
    void Measure();

    Getter get_ = nullptr;
    Setter set_ = nullptr;
    PathType type_ = PathType::Linear;
    PathMode mode_ = PathMode::Full3D;
    int resolution_ = 10;
    std::vector<glm::vec3> points_;   // the start position first, then the given points
    std::vector<glm::vec3> samples_;  // the path as a polyline
    std::vector<float> lengths_;      // distance from the start to each sample
};

}  // namespace engine
