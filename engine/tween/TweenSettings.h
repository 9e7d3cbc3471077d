// Start-up settings of the tween service and the defaults every new tween takes.
#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenSettings {
    // Killed tweens go back to a pool and are handed out again instead of being freed.
    bool recycleTweens = true;
    // A tween whose target object is gone is killed without a word; off, the kill is logged as a
    // warning. Either way a gone target is never touched.
    bool safeMode = true;
    // How many tweens and sequences the service keeps room for (and at most keeps pooled). More may
    // run: the room then grows, with one warning each time.
    int tweenCapacity = 200;
    int sequenceCapacity = 50;

    Ease defaultEase = Ease::OutQuad;
    LoopType defaultLoopType = LoopType::Restart;
    bool defaultAutoKill = true;  // a finished tween is killed (and recycled)
};

}  // namespace engine
