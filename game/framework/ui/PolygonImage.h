// An invisible image that takes touches only inside the polygon of the 2D polygon collider on its
// object: a click target of any shape over the scene. It draws nothing (an empty mesh).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/ui/Image.h"

class PolygonImage : public engine::Image {
public:
    PolygonImage() { SetRaycastTarget(true); }

    // The collider on the same object, looked up once; null when there is none.
    engine::PolygonCollider2D* polygon() const;

    // The screen point taken into the world through the event camera (depth 0; an overlay canvas's
    // world is the screen) must lie inside the polygon. Without a collider nothing is hit.
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const engine::Camera* eventCamera) const override;

    // Sets the collider's points to the image rectangle's corners: (xMin, yMin), (xMax, yMin),
    // (xMax, yMax), (xMin, yMax). Callers run it after resizing the image.
    void ResetRaycastZone();

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) const override { mesh.Clear(); }

private:
    mutable engine::Ref<engine::PolygonCollider2D> mPoygon;
};
