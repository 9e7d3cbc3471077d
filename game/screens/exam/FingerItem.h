// The finger hint of the quiz's start view: a finger that presses and a circle that spreads from the
// press; after the press the item gives itself back to its pool.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/core/Task.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/BaseItem.h"

class FingerItem : public BaseItem {
public:
    static constexpr float kPressSeconds = 0.15f;
    static constexpr float kReleaseSeconds = 0.1f;
    static constexpr float kCircleSeconds = 0.5f;

    void RestoreFinger();
    void SetCircleVisiable(bool visible);
    void DOFingerTweenMin();
    void DOFingerTweenMax();
    void DOCircleTween();
    void DOAllTween(engine::Action onCompleted = {});
    void KillAllTween();
    // Stops the press sequence and gives the item back to its pool, unless it went back already.
    void GiveBack();
    bool IsGivenBack() const { return mGivenBack; }

protected:
    void OnInit(const ObjectArray& parameters) override;

private:
    engine::Routine AllTweenProcess(engine::Action onCompleted);

    engine::Ref<AtlasImage> mCircle;
    engine::Ref<AtlasImage> mFinger;
    engine::Color mCircleColor = engine::Color::White();
    TaskPtr mSequence;
    bool mGivenBack = false;
};
