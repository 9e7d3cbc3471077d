// A state of an animator controller: its name, the clip it plays and its own speed factor.
#pragma once

#include <string>

#include "engine/serial/Fields.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string clip;  // name of a clip of the same controller; "" means the clip named like the state
    float speed = 1.0f;
};
ENGINE_FIELDS(AnimatorState, name, clip, speed)

}  // namespace engine
