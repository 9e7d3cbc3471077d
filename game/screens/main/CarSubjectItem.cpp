// The subject-passed badge: its pictures, its placement over the car and its three-step life.
#include "screens/main/CarSubjectItem.h"

#include "engine/core/Color.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"

namespace {
// Plays the badge's life as a routine of three tween steps on two images. SetData resets both
// images, places the badge and starts LifeProcess. Each step method leaves one tween in mTweener,
// WaitTween polls it frame by frame, and EndLife hands the object back. The routine holds a Ref
// and checks it after each wait, because the badge can go away between two steps.
const glm::vec3 kOverCar{0.0f, 3.0f, 0.0f};

// A missing picture (a broken row) starts no tween rather than failing.
engine::Transform* TransformOf(const engine::Ref<AtlasImage>& image) {
    return image ? &image->transform() : nullptr;
}
engine::RectTransform* RectOf(const engine::Ref<AtlasImage>& image) {
    return image ? image->CachedRect() : nullptr;
}
}  // namespace

void CarSubjectItem::OnInit(const ObjectArray& parameters) {
    BaseItem::OnInit(parameters);
    mTopImg = GetComponentByName<AtlasImage>("Top");
    mBottomImg = GetComponentByName<AtlasImage>("Bottom");
}

// A pool's recycle runs this as well: the life ends with the badge's use.
void CarSubjectItem::OnDestroy() {
    if (mLifeTask) mLifeTask->Stop();
    mLifeTask.reset();
    BaseItem::OnDestroy();
}

void CarSubjectItem::SetData(const glm::vec3& carPos, const std::string& spriteName) {
    Init();
    ResetImage(mTopImg.Get(), spriteName);
    ResetImage(mBottomImg.Get(), spriteName);
    Show();
    PlaceOver(carPos);
    // A badge given new data in mid-life drops its old routine first; otherwise two routines would
    // drive the same images and share mTweener.
    if (mLifeTask) mLifeTask->Stop();
    mLifeTask = TaskManager::Instance()->CreateTask(this, LifeProcess(engine::Ref<CarSubjectItem>(this)));
}

void CarSubjectItem::ResetImage(AtlasImage* image, const std::string& spriteName) {
    if (image == nullptr) return;
    // Killed before the reset, so that a tween still running on the image can't overwrite the
    // values set below.
    TweenExtend::DOKillEx(image);
    image->spriteName(spriteName);
    image->SetNativeSize();
    if (engine::RectTransform* rt = image->CachedRect()) rt->SetAnchoredPosition(glm::vec2(0.0f));
    // Zero is the scale GrowIn starts from; the white below also restores the alpha that an
    // earlier fade took to 0.
    image->transform().SetLocalScale(glm::vec3(0.0f));
    image->SetColor(engine::Color::White());
}

void CarSubjectItem::PlaceOver(const glm::vec3& carPos) {
    glm::vec2 local{0.0f};
    // When the position can't be converted, the badge keeps its previous place.
    if (UIManager::Instance().TryConvertToLocalPosition(carPos, kOverCar, ECameraType::e3D, local))
        CachedRect()->SetAnchoredPosition(local);
}

engine::Routine CarSubjectItem::LifeProcess(engine::Ref<CarSubjectItem> item) {
    if (CarSubjectItem* self = item.Get()) self->GrowIn();
    co_yield WaitTween(item);
    if (CarSubjectItem* self = item.Get()) self->SwellTop();
    co_yield WaitTween(item);
    if (CarSubjectItem* self = item.Get()) self->RiseBottom();
    co_yield WaitTween(item);
    if (CarSubjectItem* self = item.Get()) self->EndLife();
}

engine::Routine CarSubjectItem::WaitTween(engine::Ref<CarSubjectItem> item) {
    while (item && item->mTweener.IsActive() && !item->mTweener.IsComplete()) co_yield nullptr;
}

void CarSubjectItem::GrowIn() {
    // Both pictures grow for the same 0.3 s, so waiting for the bottom one covers the top one too.
    TweenExtend::DOScaleEx(TransformOf(mTopImg), 1.0f, kStepTime).SetEase(engine::Ease::OutBack);
    mTweener =
        TweenExtend::DOScaleEx(TransformOf(mBottomImg), 1.0f, kStepTime).SetEase(engine::Ease::OutBack);
}

void CarSubjectItem::SwellTop() {
    mTweener = TweenExtend::DOScaleEx(TransformOf(mTopImg), 1.5f, kStepTime).SetEase(engine::Ease::OutCubic);
    TweenExtend::DOFadeEx(mTopImg.Get(), 0.0f, kStepTime).SetEase(engine::Ease::OutCubic);
}

void CarSubjectItem::RiseBottom() {
    mTweener =
        TweenExtend::DOAnchorPosYEx(RectOf(mBottomImg), kRiseY, kStepTime).SetEase(engine::Ease::Linear);
    TweenExtend::DOFadeEx(mBottomImg.Get(), 0.0f, kStepTime).SetEase(engine::Ease::Linear);
}

void CarSubjectItem::EndLife() {
    TweenExtend::DOKillEx(mTopImg.Get());
    TweenExtend::DOKillEx(mBottomImg.Get());
    mTweener = {};
    // This runs inside the life routine, whose task OnDestroy stops, so handing the object back
    // comes last.
    SceneObjectManager::Instance().DestroyObject(sceneObject(), true, false);
}
