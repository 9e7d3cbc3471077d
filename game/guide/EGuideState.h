// The state of a running guide's current step.
#pragma once

#include <cstdint>

enum class EGuideState : int32_t {
    None = 0,     // not applied yet
    Waiting = 1,  // its page matched; it waits for its start signal
    Showing = 2,  // applied and on screen
};
