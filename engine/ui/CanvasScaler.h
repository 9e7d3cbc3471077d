// Scales a root canvas to the screen: at a constant factor, or so that the reference resolution (the
// 750 x 1334 design screen) fits the screen, matching its width, its height or a blend of the two.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class MatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    glm::vec2 referenceResolution{750.0f, 1334.0f};
    MatchMode screenMatchMode = MatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; blended in log space between.
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // Pixels per design unit on a screen of this size.
    float ComputeScaleFactor(glm::vec2 screenPixels) const;

    ENGINE_FIELDS_INSIDE(CanvasScaler, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode,
                         matchWidthOrHeight, referencePixelsPerUnit)
};

}  // namespace engine
