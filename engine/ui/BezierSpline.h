// A path of cubic bezier curves through points in the spline's own space: point 0 starts the path,
// and every following three points are two control points and the next point on the path (so 3n + 1
// points make n curves). Distances along the path are in the spline's own units, measured with a table
// built once per change of the points, so a walker can move along it at constant speed.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class BezierSpline : public Component {
public:
    const std::vector<glm::vec3>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec3> points);
    int curveCount() const { return points_.size() < 4 ? 0 : static_cast<int>((points_.size() - 1) / 3); }

    // t in 0..1 over the whole path (each curve an equal share of t), in local and world space.
    glm::vec3 GetLocalPoint(float t) const;
    glm::vec3 GetPoint(float t) const;
    glm::vec3 GetLocalVelocity(float t) const;

    float length() const;
    // The point `distance` along the path from its start (clamped to the path), local and world.
    glm::vec3 GetLocalPointAtDistance(float distance) const;
    glm::vec3 GetPointAtDistance(float distance) const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{
                   Field("points", &BezierSpline::points_)};
    }

private:
    void CurveAt(float t, int& curve, float& u) const;
    void BuildTable() const;

    std::vector<glm::vec3> points_;
    mutable std::vector<float> table_;  // cumulative length at each sample
    mutable size_t tablePoints_ = static_cast<size_t>(-1);
    mutable std::vector<glm::vec3> tableOf_;
};

}  // namespace engine
