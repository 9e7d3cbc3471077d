// Conversions between screen pixels and interface rectangles. A null camera stands for a canvas drawn
// straight onto the screen (world units are pixels); otherwise the camera projects world and screen.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"

namespace engine {

class Camera;

class RectTransformUtility {
public:
    static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);

    // The point where the line of sight through `screen` meets the rectangle's plane, in world space.
    // False when the line runs parallel to the plane (or meets it behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                                   glm::vec3& world);
    // The same point in the rectangle's own space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                                   glm::vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera);

    // The rectangle's screen bounds (the box around its projected corners), in pixels.
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);

    // The camera events and drawing of this rectangle's canvas go through (nullptr for an overlay
    // canvas or an object on no canvas).
    static const Camera* EventCameraOf(const RectTransform& rect);
    // The rectangle's centre on the screen, through its canvas's camera: where a tap on it lands.
    static glm::vec2 ScreenCenter(const RectTransform& rect);
};

}  // namespace engine
