// A custom hit test: a component on a graphic's object or on one above it that can refuse a touch at a
// screen point (canvas groups, rectangle masks, polygon hit areas). `eventCamera` is null for overlays.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
