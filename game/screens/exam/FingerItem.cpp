// The quiz's finger hint: its tweens and the press sequence, timed in the mini-games' frames.
#include "screens/exam/FingerItem.h"

#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/input/TweenExtend.h"
#include "screens/exam/MiniGameClock.h"

// Plays a finger press with a spreading circle and then returns the item to its pool. DOAllTween
// starts a task that hides the circle, shrinks the finger, releases it while the circle spreads,
// runs the callback and gives the item back. GiveBack ends the same sequence early, and mGivenBack
// records that the item has gone; it is cleared again here for the next use.
void FingerItem::OnInit(const ObjectArray& /*parameters*/) {
    mCircle = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Circle"));
    mFinger = engine::Ref<AtlasImage>(GetComponentByName<AtlasImage>("Finger"));
    if (AtlasImage* circle = mCircle.Get()) mCircleColor = circle->color();
    mGivenBack = false;
}

void FingerItem::RestoreFinger() {
    if (AtlasImage* finger = mFinger.Get()) {
        finger->sceneObject()->SetActive(true);
        finger->sceneObject()->transform().SetLocalScale(glm::vec3(1.0f));
    }
}

void FingerItem::SetCircleVisiable(bool visible) {
    if (AtlasImage* circle = mCircle.Get()) circle->sceneObject()->SetActive(visible);
}

void FingerItem::DOFingerTweenMin() {
    RestoreFinger();
    if (AtlasImage* finger = mFinger.Get())
        TweenExtend::DOScaleEx(&finger->sceneObject()->transform(), 0.7f, kPressSeconds).SetEase(engine::Ease::Linear);
}

void FingerItem::DOFingerTweenMax() {
    if (AtlasImage* finger = mFinger.Get())
        TweenExtend::DOScaleEx(&finger->sceneObject()->transform(), 1.0f, kReleaseSeconds).SetEase(engine::Ease::Linear);
}

// The scale and the saved colour are set again first, because an earlier run leaves the circle
// large and faded out.
void FingerItem::DOCircleTween() {
    AtlasImage* circle = mCircle.Get();
    if (!circle) return;
    circle->sceneObject()->SetActive(true);
    circle->sceneObject()->transform().SetLocalScale(glm::vec3(0.05f));
    circle->SetColor(mCircleColor);
    TweenExtend::DOFadeEx(circle, 0.0f, kCircleSeconds).SetEase(engine::Ease::Linear);
    TweenExtend::DOScaleEx(&circle->sceneObject()->transform(), 1.5f, kCircleSeconds).SetEase(engine::Ease::Linear);
}

// Tweens and task of an earlier run are ended first, so that two sequences never drive the same
// finger and circle.
void FingerItem::DOAllTween(engine::Action onCompleted) {
    KillAllTween();
    if (mSequence) mSequence->Stop();
    mSequence = TaskManager::Instance()->CreateTask(this, AllTweenProcess(std::move(onCompleted)), true, false);
}

// The circle carries two tweens with different targets, the fade on the image and the scale on its
// transform, so each is killed separately.
void FingerItem::KillAllTween() {
    if (AtlasImage* circle = mCircle.Get()) {
        TweenExtend::DOKillEx(circle);
        TweenExtend::DOKillEx(&circle->sceneObject()->transform());
    }
    if (AtlasImage* finger = mFinger.Get()) TweenExtend::DOKillEx(&finger->sceneObject()->transform());
}

// The flag is set before anything else, so a second call returns at once and the item does not go
// to the pool twice.
void FingerItem::GiveBack() {
    if (mGivenBack) return;
    mGivenBack = true;
    KillAllTween();
    if (mSequence) mSequence->Stop();
    mSequence.reset();
    SceneObjectManager::Instance().DestroyObject(sceneObject(), true);
}

// The tweens show the press; the waits count the same spans in frames.
engine::Routine FingerItem::AllTweenProcess(engine::Action onCompleted) {
    // At 30 frames per second a step is 1/30 s, so the press of 0.15 s waits 5 frames.
    const float dt = MiniGameClock::FrameSeconds();
    SetCircleVisiable(false);
    DOFingerTweenMin();
    for (float t = 0.0f; t < kPressSeconds; t += dt) co_yield nullptr;
    DOFingerTweenMax();
    DOCircleTween();
    // The release of 0.1 s starts together with the circle, so the wait of 0.5 s covers both.
    for (float t = 0.0f; t < kCircleSeconds; t += dt) co_yield nullptr;
    if (onCompleted) onCompleted();
    mGivenBack = true;
    SceneObjectManager::Instance().DestroyObject(sceneObject(), true);
}
