// The badge of the buttons that play a rewarded advertisement: while the button is shown, its static
// icon gives way to a pooled animated effect under the badge, taken one frame after the badge shows
// and given back one frame after it hides. A quick hide and show within one frame cancels the
// pending step, so the effect is neither doubled nor removed.
// Mended: a badge destroyed with a step pending stops it; the steps also hold the badge weakly, so
// they never reach a freed badge.
#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "framework/core/PBehaviour.h"
#include "framework/core/Task.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/ui/AtlasImage.h"

class AdIcon : public PBehaviour {
public:
    static constexpr const char* kEffectPath = "Map/UI/television";
    static constexpr float kEffectScale = 0.61f;

    // Set on the template: keep the static icon and show no effect.
    bool m_IsUseStatic = false;

    // The effect shown, or null.
    ParticlePoolService* Effect() const { return mPPS.Get(); }
    // A showing or removal step is waiting for its frame.
    bool HasPendingStep() const;

    ENGINE_FIELDS_INSIDE(AdIcon, m_IsUseStatic)

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static engine::Routine CreateEffect(engine::Ref<AdIcon> badge);
    static engine::Routine DestroyEffect(engine::Ref<AdIcon> badge);
    static bool IsRunning(const TaskPtr& task) { return task && task->Running(); }
    static void StopAndForget(TaskPtr& task);
    void ShowEffect();

    engine::Ref<AtlasImage> mSelfImg;
    TaskPtr mCreateTask;
    TaskPtr mDestroyTask;
    engine::Ref<ParticlePoolService> mPPS;
};
