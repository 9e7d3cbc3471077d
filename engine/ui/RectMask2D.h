// A rectangle mask: the graphics below it (and its own) are drawn only inside its rectangle and take
// touches only there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;
    // The mask's rectangle in the space of `canvasRect` (the rectangle of the canvas being drawn).
    Rect RectIn(const RectTransform& canvasRect) const;
};

}  // namespace engine
