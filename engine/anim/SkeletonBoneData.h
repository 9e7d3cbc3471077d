// One bone of a skeletal figure at rest: its place, turn and scale in its parent's space (figure units:
// a picture of 100 pixels spans one unit), and its length along its own x axis.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/serial/Fields.h"

namespace engine {

struct SkeletonBoneData {
    std::string name;
    std::string parent;  // "" for a root; a parent is listed before its children
    glm::vec2 position{0.0f};
    float rotation = 0.0f;  // degrees counter-clockwise
    glm::vec2 scale{1.0f};
    float length = 0.0f;
    int32_t parentIndex = -1;  // resolved when the figure loads
};
ENGINE_FIELDS(SkeletonBoneData, name, parent, position, rotation, scale, length)

}  // namespace engine
