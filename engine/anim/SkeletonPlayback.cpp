// The wake-up both kinds of skeletal figure share.
#include "engine/anim/SkeletonPlayback.h"

#include "engine/resources/Resources.h"

namespace engine {

void SkeletonPlayback::WakePlayback() {
    player_.SetTimeScale(timeScale_);
    if (!player_.data() && !figurePath_.empty()) player_.SetData(Resources::Load<SkeletonData>(figurePath_));
    if (!animationName_.empty() && player_.data()) player_.Play(animationName_, playTimes_);
}

}  // namespace engine
