// The screen the interface is laid out on: its size in pixels, the safe area (the part clear of notches
// and rounded corners, in pixels from the lower-left corner) and its density. Set by the window or by the
// headless options; 750 x 1334 (the design screen) with no cut-out until then.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/RectTransform.h"

namespace engine {

class Screen {
public:
    static constexpr int kDesignWidth = 750;
    static constexpr int kDesignHeight = 1334;

    static int width();
    static int height();
    static glm::vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Non-positive sides are refused (the size stays). A safe area never set follows the whole screen.
    static void SetSize(int width, int height);

    static Rect safeArea();
    // Clipped to the screen; an area never set is the whole screen.
    static void SetSafeArea(const Rect& area);

    // Dots per inch; 0 when unknown.
    static float dpi();
    static void SetDpi(float dpi);

    // Pixels per design unit when the design screen is fitted inside this one.
    static float designScale();
    // A point of the design screen (design units from its upper-left corner) in pixels from the
    // screen's lower-left corner, with the design screen fitted inside this one and centred: the
    // letterbox a window shows the frame in, and the place of a scaled canvas's centre-anchored controls.
    static glm::vec2 DesignToPixels(glm::vec2 design);
    // The inverse: the design-screen point (from its upper-left corner) at `pixels`.
    static glm::vec2 PixelsToDesign(glm::vec2 pixels);

    // Back to the defaults (tests, a new engine).
    static void Reset();
};

}  // namespace engine
