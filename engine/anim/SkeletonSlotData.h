// One attached picture of a skeletal figure: the bone that carries it, the sprite ("Atlas$name"), its
// placement in the bone's space, a tint, and its place in the draw order (lower draws first, equal
// orders keep the file's order).
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/serial/Fields.h"
#include "engine/ui/UiCodecs.h"

namespace engine {

struct SkeletonSlotData {
    std::string name;
    std::string bone;
    std::string sprite;  // "Atlas$name"
    glm::vec2 offset{0.0f};
    float rotation = 0.0f;  // degrees counter-clockwise
    glm::vec2 scale{1.0f};
    Color color = Color::White();
    int32_t order = 0;
    int32_t boneIndex = -1;  // resolved when the figure loads
};
ENGINE_FIELDS(SkeletonSlotData, name, bone, sprite, offset, rotation, scale, color, order)

}  // namespace engine
