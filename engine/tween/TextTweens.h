// Tween shortcut of interface texts: typing toward an end text.
#pragma once

#include <string_view>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace engine {

class TextTweens {
public:
    // Types `end` over the text's current content in `duration` seconds; with richText the tags
    // take no time. Characters not typed yet show the old text, or scramble characters.
    static Tween Type(engine::Text* text, std::string_view end, float duration, bool richText = true,
                      ScrambleMode scramble = ScrambleMode::None, std::string_view scrambleChars = {});
};

}  // namespace engine
