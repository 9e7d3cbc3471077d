// Clip time: looping clips wrap, others hold their last frame.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::SampleTime(double stateTime) const {
    if (length <= 0.0f || stateTime <= 0.0) return 0.0f;
    if (!loop) return static_cast<float>(std::min<double>(stateTime, length));
    return static_cast<float>(std::fmod(stateTime, static_cast<double>(length)));
}

}  // namespace engine
