// One named animation of a skeletal figure: its length, how often it plays by default, and the keys
// that move its bones over that length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/serial/Fields.h"

namespace engine {

// Keys of one bone, each added to the bone's rest pose (scale keys multiply it), linear between keys
// and held before the first and after the last. Times in seconds, ascending.
struct SkeletonBoneTimeline {
    std::string bone;
    std::vector<glm::vec2> rotate;     // (time, degrees counter-clockwise)
    std::vector<glm::vec3> translate;  // (time, x, y) in figure units
    std::vector<glm::vec3> scale;      // (time, x factor, y factor)
    int32_t boneIndex = -1;            // resolved when the figure loads
};
ENGINE_FIELDS(SkeletonBoneTimeline, bone, rotate, translate, scale)

struct SkeletonAnimationData {
    std::string name;
    float duration = 0.0f;  // seconds of one play-through
    int32_t playTimes = 0;  // default count when played with -1; 0 loops for ever
    std::vector<SkeletonBoneTimeline> bones;
};
ENGINE_FIELDS(SkeletonAnimationData, name, duration, playTimes, bones)

}  // namespace engine
