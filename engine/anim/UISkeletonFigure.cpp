// An interface figure loads its data when it wakes and advances its player with the frame time.
#include "engine/anim/UISkeletonFigure.h"

#include "engine/runtime/Time.h"

namespace engine {

void UISkeletonFigure::Awake() {
    WakePlayback();
}

void UISkeletonFigure::Update() {
    AdvancePlayback(Time::deltaTime());
}

}  // namespace engine
