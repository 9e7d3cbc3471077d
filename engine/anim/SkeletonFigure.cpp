// A scene figure loads its data when it wakes and advances its player with the frame time.
#include "engine/anim/SkeletonFigure.h"

#include "engine/runtime/Time.h"

namespace engine {

void SkeletonFigure::Awake() {
    WakePlayback();
}

void SkeletonFigure::Update() {
    AdvancePlayback(Time::deltaTime());
}

}  // namespace engine
