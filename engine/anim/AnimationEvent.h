// A named call an animation clip makes at a time of its own: every component of the animator's scene
// object is offered the method by name (Component::ReceiveMessage) with the text argument.
#pragma once

#include <string>

#include "engine/serial/Fields.h"

namespace engine {

struct AnimationEvent {
    float time = 0.0f;     // seconds into the clip
    std::string function;  // method name, e.g. "LayerUp"
    std::string argument;  // passed as the message text; "" when the method takes none
};
ENGINE_FIELDS(AnimationEvent, time, function, argument)

}  // namespace engine
