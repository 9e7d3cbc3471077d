// Tween shortcut of interface images: the fill amount.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace engine {

class ImageTweens {
public:
    static Tween FillAmount(Image* image, float end, float duration);
};

}  // namespace engine
