// Shared wake-up of scene and interface figures.
#include "engine/anim/SkeletonFigureSetup.h"

#include "engine/resources/Resources.h"

namespace engine {

// Applies the time scale even when there is no figure to load. Data already in the player wins
// over the path, and since playing needs data, it comes after the load.
void SetUpSkeletonPlayer(SkeletonAnimationPlayer& player, const std::string& figurePath,
                         const std::string& animationName, int32_t playTimes, float timeScale) {
    player.SetTimeScale(timeScale);
    if (!player.data() && !figurePath.empty()) player.SetData(Resources::Load<SkeletonData>(figurePath));
    if (!animationName.empty() && player.data()) player.Play(animationName, playTimes);
}

}  // namespace engine
