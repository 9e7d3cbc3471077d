// Cubic bezier evaluation and the arc-length table.
#include "engine/ui/BezierSpline.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Evaluates a chain of cubic curves in local space, where curve c uses points 3c to 3c + 3 and so
// shares its end point with the next. CurveAt turns t over the whole spline into a curve and a
// local u. Lookups by distance go through a table of summed chord lengths, built on demand, so
// lengths and distances are approximate and in local units.
constexpr int kSamplesPerCurve = 32;

glm::vec3 Cubic(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

glm::vec3 CubicDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
    const float v = 1.0f - u;
    return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

}  // namespace

void BezierSpline::SetPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }

// Needs at least one curve, which the callers check. With 2 curves, t = 0.75 gives curve 1, u =
// 0.5; t = 1 is held on curve 1 with u = 1.
void BezierSpline::CurveAt(float t, int& curve, float& u) const {
    const int curves = curveCount();
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curves);
    curve = std::min(static_cast<int>(t), curves - 1);
    u = t - static_cast<float>(curve);
}

glm::vec3 BezierSpline::GetLocalPoint(float t) const {
    if (curveCount() == 0) return points_.empty() ? glm::vec3(0.0f) : points_.front();
    int c = 0;
    float u = 0.0f;
    CurveAt(t, c, u);
    const size_t i = static_cast<size_t>(c) * 3;
    return Cubic(points_[i], points_[i + 1], points_[i + 2], points_[i + 3], u);
}

glm::vec3 BezierSpline::GetPoint(float t) const { return transform().TransformPoint(GetLocalPoint(t)); }

glm::vec3 BezierSpline::GetLocalVelocity(float t) const {
    if (curveCount() == 0) return glm::vec3(0.0f);
    int c = 0;
    float u = 0.0f;
    CurveAt(t, c, u);
    const size_t i = static_cast<size_t>(c) * 3;
    // The derivative is by u, which runs curveCount() times as fast as t, hence the factor.
    return CubicDerivative(points_[i], points_[i + 1], points_[i + 2], points_[i + 3], u) * static_cast<float>(curveCount());
}

// Rebuilt when the points differ from those it was built for (the field may be set directly).
void BezierSpline::BuildTable() const {
    if (tablePoints_ == points_.size() && tableOf_ == points_) return;
    tableOf_ = points_;
    tablePoints_ = points_.size();
    const int samples = curveCount() * kSamplesPerCurve;
    // Entry s is the length up to t = s / samples, so 2 curves need 65 entries. Without a curve a
    // single 0 remains.
    table_.assign(static_cast<size_t>(samples) + 1, 0.0f);
    glm::vec3 previous = GetLocalPoint(0.0f);
    for (int s = 1; s <= samples; ++s) {
        const glm::vec3 p = GetLocalPoint(static_cast<float>(s) / static_cast<float>(samples));
        table_[static_cast<size_t>(s)] = table_[static_cast<size_t>(s - 1)] + glm::distance(previous, p);
        previous = p;
    }
}

float BezierSpline::length() const {
    BuildTable();
    return table_.empty() ? 0.0f : table_.back();
}

glm::vec3 BezierSpline::GetLocalPointAtDistance(float distance) const {
    BuildTable();
    if (table_.size() < 2 || table_.back() <= 0.0f) return GetLocalPoint(0.0f);
    distance = std::clamp(distance, 0.0f, table_.back());
    // For a table of 0, 2, 6 and distance 5, hi is 2 and within is 3 / 4, so t = 1.75 / 2 = 0.875.
    // Distance 0 finds entry 0, which the max lifts to 1 so that hi - 1 exists.
    const auto it = std::lower_bound(table_.begin(), table_.end(), distance);
    const size_t hi = std::max<size_t>(1, static_cast<size_t>(it - table_.begin()));
    const float span = table_[hi] - table_[hi - 1];
    // The span is zero only when distance is 0 and the first two samples coincide; the test avoids
    // 0 / 0.
    const float within = span > 0.0f ? (distance - table_[hi - 1]) / span : 0.0f;
    const float samples = static_cast<float>(table_.size() - 1);
    return GetLocalPoint((static_cast<float>(hi - 1) + within) / samples);
}

glm::vec3 BezierSpline::GetPointAtDistance(float distance) const {
    return transform().TransformPoint(GetLocalPointAtDistance(distance));
}

}  // namespace engine
