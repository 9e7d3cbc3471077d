// One named animation of a skeletal figure: its length and how often it plays by default.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

namespace engine {

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;  // seconds of one play-through
    int32_t playTimes = 0;  // default count when played with -1; 0 loops for ever
};
ENGINE_FIELDS(SkeletonAnimationData, name, duration, playTimes)

}  // namespace engine
