// Screen settings. Cameras still keep their own copy of the screen size, so every change is passed on.
#include "engine/runtime/Screen.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDesignWidth;
    int height = Screen::kDesignHeight;
    bool safeAreaSet = false;
    Rect safeArea;
    float dpi = 0.0f;
};

// Built on the first call, so the settings can be used even from another file's static
// initialiser.
ScreenState& State() {
    static ScreenState state;
    return state;
}

Rect WholeScreen() { return {0.0f, 0.0f, static_cast<float>(State().width), static_cast<float>(State().height)}; }

// Clamps the two corners rather than the size. The far corner is held at or beyond the near one,
// so an area wholly outside shrinks to zero size, never negative. On a 750-wide screen, x 700 with
// width 100 becomes x 700 with width 50.
Rect ClipToScreen(const Rect& area) {
    const Rect screen = WholeScreen();
    const float x0 = std::clamp(area.x, 0.0f, screen.width);
    const float y0 = std::clamp(area.y, 0.0f, screen.height);
    const float x1 = std::clamp(area.x + area.width, x0, screen.width);
    const float y1 = std::clamp(area.y + area.height, y0, screen.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen: refused the size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
    // Must follow the two assignments above, because clipping reads the new size from the state.
    if (State().safeAreaSet) State().safeArea = ClipToScreen(State().safeArea);
    Camera::SetScreenSize({width, height});
}

Rect Screen::safeArea() { return State().safeAreaSet ? State().safeArea : WholeScreen(); }

void Screen::SetSafeArea(const Rect& area) {
    State().safeAreaSet = true;
    State().safeArea = ClipToScreen(area);
}

float Screen::dpi() { return State().dpi; }
void Screen::SetDpi(float dpi) { State().dpi = std::max(0.0f, dpi); }

float Screen::designScale() {
    // The smaller ratio lets both sides fit: a 1500 x 1334 screen gives min(2, 1) = 1.
    return std::min(static_cast<float>(State().width) / kDesignWidth, static_cast<float>(State().height) / kDesignHeight);
}

glm::vec2 Screen::DesignToPixels(glm::vec2 design) {
    const float scale = designScale();
    const glm::vec2 design0{kDesignWidth, kDesignHeight};
    // The space left over is split evenly between opposite sides; at 1500 x 1334 the margin is 375
    // pixels left and right and 0 above and below.
    const glm::vec2 margin = (size() - design0 * scale) * 0.5f;
    // Design y runs down and pixel y runs up, so y is flipped before scaling; there, design (0, 0)
    // lands on pixel (375, 1334).
    return margin + glm::vec2(design.x, kDesignHeight - design.y) * scale;
}

glm::vec2 Screen::PixelsToDesign(glm::vec2 pixels) {
    const float scale = designScale();
    const glm::vec2 design0{kDesignWidth, kDesignHeight};
    const glm::vec2 margin = (size() - design0 * scale) * 0.5f;
    const glm::vec2 local = (pixels - margin) / scale;
    return {local.x, kDesignHeight - local.y};
}

void Screen::Reset() {
    // Also forgets that a safe area was set, so it follows the whole screen again.
    State() = ScreenState{};
    Camera::SetScreenSize({kDesignWidth, kDesignHeight});
}

}  // namespace engine
