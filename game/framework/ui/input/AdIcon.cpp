// The badge's reactions to activation and its two one-frame steps.
#include "framework/ui/input/AdIcon.h"

#include "framework/core/TaskManager.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/util/BehaviourExtend.h"

bool AdIcon::HasPendingStep() const { return IsRunning(mCreateTask) || IsRunning(mDestroyTask); }

void AdIcon::OnAwake() { mSelfImg = GetComponent<AtlasImage>(); }

void AdIcon::StopAndForget(TaskPtr& task) {
    if (IsRunning(task)) task->Stop();
    task.reset();
}

// Only the first activation finds the static icon: it is forgotten once hidden.
void AdIcon::OnEnable() {
    if (m_IsUseStatic) return;
    if (AtlasImage* icon = mSelfImg.Get(); icon && icon->enabled()) {
        icon->SetEnabled(false);
        mSelfImg.Reset();
    }
    StopAndForget(mDestroyTask);
    if (!IsRunning(mCreateTask)) {
        mCreateTask =
            TaskManager::Instance()->CreateTask(this, CreateEffect(engine::Ref<AdIcon>(this)), true, false);
    }
}

void AdIcon::OnDisable() {
    if (m_IsUseStatic) return;
    StopAndForget(mCreateTask);
    if (IsDestroyRequested()) return;  // going away: OnDestroy follows
    if (!IsRunning(mDestroyTask)) {
        mDestroyTask =
            TaskManager::Instance()->CreateTask(this, DestroyEffect(engine::Ref<AdIcon>(this)), true, false);
    }
}

// A pool's recycle runs this too; then the badge lives on and its steps go on as usual. A real
// destroy stops them: the effect under the badge goes with it.
void AdIcon::OnDestroy() {
    if (IsDestroyRequested()) {
        StopAndForget(mCreateTask);
        StopAndForget(mDestroyTask);
        mPPS.Reset();
    }
    PBehaviour::OnDestroy();
}

engine::Routine AdIcon::CreateEffect(engine::Ref<AdIcon> badge) {
    co_yield nullptr;
    if (AdIcon* self = badge.Get()) self->ShowEffect();
}

// Not started through Play: the effect shows what its template plays when active, and never expires.
void AdIcon::ShowEffect() {
    if (mPPS) return;
    ParticlePoolService* effect = SceneObjectManager::Instance().AddEffect(kEffectPath, &transform(), false, false);
    if (effect == nullptr) return;
    BehaviourExtend::SetRoot(effect->sceneObject(), &transform(), true);
    effect->transform().SetLocalScale(glm::vec3(kEffectScale));
    mPPS = effect;
}

engine::Routine AdIcon::DestroyEffect(engine::Ref<AdIcon> badge) {
    co_yield nullptr;
    AdIcon* self = badge.Get();
    if (self == nullptr) co_return;
    if (ParticlePoolService* effect = self->mPPS.Get()) effect->StopAndDestroy();
    if ((self = badge.Get())) self->mPPS.Reset();
}
