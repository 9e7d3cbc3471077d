// The centre staff's timed waits: frame time counted one frame at a time, so a zero (or negative)
// wait resumes at once instead of costing a frame.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/runtime/Time.h"

inline engine::Routine WaitFrameTime(float seconds) {
    float waited = 0.0f;
    while (waited < seconds) {
        co_yield nullptr;
        waited += engine::Time::deltaTime();
    }
}
