// A 2D polygon in its object's local XY plane, for point tests (hit areas of any shape). The points
// are the polygon's corners in order; an edge closes the last to the first. Fewer than three points
// contain nothing.
#pragma once

#include <tuple>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/serial/Fields.h"

namespace engine {

class PolygonCollider2D : public Component {
public:
    const std::vector<glm::vec2>& points() const { return points_; }
    void SetPoints(std::vector<glm::vec2> points) { points_ = std::move(points); }

    // Whether the world point, taken into the object's local plane (its depth dropped), lies inside
    // the polygon (even-odd rule, so a self-crossing outline has holes). False while the collider is
    // disabled or its object inactive.
    bool OverlapPoint(glm::vec2 worldPoint) const;
    // The same test on a point already in local coordinates.
    bool ContainsLocal(glm::vec2 localPoint) const;
    // The axis-aligned box around the corners in world XY; an empty box at the object's place without
    // points.
    Rect WorldBounds() const;
    // Whether the world boxes of two colliders meet (touching edges count); false when either is
    // disabled or on an inactive object.
    bool BoundsOverlap(const PolygonCollider2D& other) const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{Field("points", &PolygonCollider2D::points_)};
    }

private:
    std::vector<glm::vec2> points_;
};

}  // namespace engine
