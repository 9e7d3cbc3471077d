// What an animator reports about the state it is in: valid for the call it was read in (the name
// points into the controller).
#pragma once

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;  // "" when the animator is in no state
    float length = 0.0f;    // seconds of the state's clip
    // Seconds run in the state over its length. It keeps growing past 1, for looping and
    // non-looping states alike (the whole part counts the loops done); 1 at once for a zero length.
    float normalizedTime = 0.0f;
    float speed = 1.0f;  // the state's own speed factor
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
