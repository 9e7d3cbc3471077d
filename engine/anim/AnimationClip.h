// An animation clip: its name, its length in seconds, whether it loops, the transform curves it
// drives and the events it calls. Clips live inside an animator controller asset.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/TransformCurve.h"
#include "engine/serial/Fields.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; 0 or absent: the time of the last curve key or event
    bool loop = false;
    std::vector<TransformCurve> curves;
    std::vector<AnimationEvent> events;  // kept sorted by time

    // Where a state that has run `stateTime` seconds samples this clip: wrapped when looping,
    // held at the end otherwise.
    float SampleTime(double stateTime) const;
};
ENGINE_FIELDS(AnimationClip, name, length, loop, curves, events)

}  // namespace engine
