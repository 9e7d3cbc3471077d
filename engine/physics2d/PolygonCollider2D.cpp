// Point-in-polygon tests of the 2D polygon collider.
#include "engine/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(glm::vec2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    // The object's own depth completes the 2D point before it is taken into local space.
    return ContainsLocal(
        glm::vec2(transform().InverseTransformPoint(glm::vec3(worldPoint, transform().position().z))));
}

bool PolygonCollider2D::ContainsLocal(glm::vec2 p) const {
    const size_t n = points_.size();
    if (n < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is tested first.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        // An end exactly at p's height counts as not above it, so a corner shared by two edges
        // isn't crossed twice, and a level edge never reaches the division.
        const glm::vec2 a = points_[i], b = points_[j];
        // Edges that straddle the horizontal line through p, crossed to the right of p.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Rect PolygonCollider2D::WorldBounds() const {
    const Transform& t = transform();
    if (points_.empty()) {
        const glm::vec3 at = t.position();
        return Rect{at.x, at.y, 0.0f, 0.0f};
    }
    // Starts inverted, so the first corner replaces both limits.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const glm::vec2& p : points_) {
        const glm::vec2 w(t.TransformPoint(glm::vec3(p, 0.0f)));
        low = glm::min(low, w);
        high = glm::max(high, w);
    }
    return Rect::MinMax(low, high);
}

bool PolygonCollider2D::BoundsOverlap(const PolygonCollider2D& other) const {
    if (!isActiveAndEnabled() || !other.isActiveAndEnabled()) return false;
    // A collider without points takes part as a zero-size box at its object's position, so it can
    // still overlap another.
    const Rect a = WorldBounds(), b = other.WorldBounds();
    return a.xMin() <= b.xMax() && b.xMin() <= a.xMax() && a.yMin() <= b.yMax() && b.yMin() <= a.yMax();
}

}  // namespace engine
