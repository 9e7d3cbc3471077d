// A scene figure loads its data when it wakes and advances its player with the frame time.
#include "engine/anim/SkeletonFigure.h"

#include "engine/anim/SkeletonFigureSetup.h"
#include "engine/runtime/Time.h"

namespace engine {

void SkeletonFigure::Awake() {
    SetUpSkeletonPlayer(player_, figurePath_, animationName_, playTimes_, timeScale_);
}

void SkeletonFigure::Update() {
    player_.Advance(Time::deltaTime());
}

}  // namespace engine
