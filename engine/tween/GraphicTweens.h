// Tween shortcuts of interface graphics (images, texts...): colour, and alpha alone.
#pragma once

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GraphicTweens {
public:
    // All four channels, alpha included.
    static Tween Color(Graphic* graphic, const engine::Color& end, float duration);
    // Alpha only: the colour channels stay free for other tweens.
    static Tween Fade(Graphic* graphic, float endAlpha, float duration);
};

}  // namespace engine
