// Scale factor of a canvas scaler.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    // A factor of zero or less becomes 1, because the canvas layout divides by the result.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Keeps the divisions and logarithms below defined.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    const float sx = screen.x / referenceResolution.x;
    const float sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case MatchMode::Expand:
            // The smaller ratio keeps the whole reference area on the screen; the larger one below
            // fills the screen.
            return std::min(sx, sy);
        case MatchMode::Shrink:
            return std::max(sx, sy);
        case MatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at t = 0.5 give 1, not 1.25.
    const float logScale = std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t;
    return std::exp2(logScale);
}

}  // namespace engine
