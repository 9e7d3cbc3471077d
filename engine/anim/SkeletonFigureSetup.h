// The wake-up both kinds of skeletal figure share: load the data named by the template, seed the
// time scale, and play the animation the template names.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/SkeletonAnimationPlayer.h"

namespace engine {

// A missing figure file leaves the player without data (Resources has already warned).
void SetUpSkeletonPlayer(SkeletonAnimationPlayer& player, const std::string& figurePath,
                         const std::string& animationName, int32_t playTimes, float timeScale);

}  // namespace engine
