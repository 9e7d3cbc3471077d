// A skeletal figure's pose at one moment: each bone's and each slot's transform from its own space into
// the figure's (2D affine, figure units), from the bones' rest pose and the playing animation's keys.
// Fills buffers it keeps, so evaluating a figure of the same size again allocates nothing.
#pragma once

#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/anim/SkeletonData.h"

namespace engine {

class SkeletonPose {
public:
    // `animation` may be null (the rest pose); `time` in seconds into it.
    void Evaluate(const SkeletonData& data, const SkeletonAnimationData* animation, float time);

    const std::vector<glm::mat3>& bones() const { return bones_; }
    // In the data's draw order.
    const std::vector<glm::mat3>& slots() const { return slots_; }

private:
    std::vector<glm::mat3> bones_;
    std::vector<glm::mat3> slots_;
    std::vector<glm::vec2> moved_;      // per bone: key translation
    std::vector<float> turned_;         // per bone: key rotation
    std::vector<glm::vec2> stretched_;  // per bone: key scale
};

}  // namespace engine
