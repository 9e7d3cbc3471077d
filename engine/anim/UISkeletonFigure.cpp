// An interface figure loads its data when it wakes and advances its player with the frame time.
#include "engine/anim/UISkeletonFigure.h"

#include "engine/anim/SkeletonFigureSetup.h"
#include "engine/runtime/Time.h"

namespace engine {

void UISkeletonFigure::Awake() {
    SetUpSkeletonPlayer(player_, figurePath_, animationName_, playTimes_, timeScale_);
}

void UISkeletonFigure::Update() {
    player_.Advance(Time::deltaTime());
}

}  // namespace engine
