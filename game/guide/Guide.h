// Base of a running tutorial guide: a component on the guide manager's object, enabled only while it
// runs. It walks its steps over the live screens: waits for a step's page and start signal, applies
// the step in its style, and moves on when the step is done; after the last step it reports to the
// manager through its two callbacks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/ui/BaseUI.h"
#include "guide/EGuideState.h"
#include "guide/GuideCondition.h"
#include "guide/GuideData.h"
#include "guide/GuideStep.h"

class Guide;

using GuideFinishFunc = engine::Delegate<void(Guide*)>;

class Guide : public engine::Component {
public:
    static const std::vector<std::string>& Guide_ExcludeUI_List();
    // The view on top, leaving out toasts, flying rewards and top banners; none when nothing shows.
    static BaseUI* CoveredUI();

    int32_t GuideID = 0;
    int32_t StepNum = 0;

    const std::vector<std::unique_ptr<GuideCondition>>& OpenConditionList() const { return mGuideOpenConditionList; }
    const GuideData& Data() const { return mData; }
    const std::vector<std::unique_ptr<GuideStep>>& StepList() const { return mStepList; }
    EGuideState GuideState() const { return mState; }
    // The current step, null when the index is past the steps.
    GuideStep* CurrentStep() const;
    bool IsStepValid() const { return StepNum >= 0 && StepNum < static_cast<int32_t>(mStepList.size()); }

    virtual void Init(const GuideData* guideData, GuideFinishFunc finishConditionSatisfy, GuideFinishFunc allFinishFunc);
    virtual void CheckFinishCondition();
    virtual void OnUpdate() {}
    virtual void OnStart();
    virtual void OnKilled();
    virtual void OnRestore() {}
    virtual void GotoNextStep();
    virtual void GotoStep(int32_t stepNum);
    virtual void OnSignal(const std::string& signalName);
    virtual void OnStepApplyBefore() {}
    virtual engine::Routine ShowGuideUI(GuideStep* step, engine::Ref<BaseUI> coveredUI);
    virtual engine::Routine DelayProcess(GuideStep* step);
    virtual void ForceRefresh() {}
    virtual void OnStop();

protected:
    void Update() override;

    void ApplyGuideStep(GuideStep* step, BaseUI* coveredUI, GuideStep* nextStep);
    void CompletedCurrentStep();
    // Lets go of whatever the player is pressing, so that nothing started before goes on.
    void CancelScreenInput();
    bool TakeSignal(const std::string& signal);
    BaseUI* CachedUI() const { return mCachedUI.Get(); }

    EGuideState mState = EGuideState::None;
    engine::Ref<BaseUI> mCachedUI;
    engine::RoutineHandle mShowGuideRoutine;
    bool mHasShowGuideRoutine = false;

private:
    static BaseUI* ForceOpenView(const std::string& page);
    engine::Routine DialogProcess(GuideStep* step, engine::Ref<BaseUI> coveredUI);
    engine::Routine ShowUIProcess(GuideStep* step, engine::Ref<BaseUI> coveredUI);
    engine::Routine HideUIProcess(GuideStep* step, engine::Ref<BaseUI> coveredUI);

    GuideData mData;
    GuideFinishFunc mFinishCondSatisfyFunc;
    GuideFinishFunc mAllFinishFunc;
    std::vector<std::unique_ptr<GuideCondition>> mGuideOpenConditionList;
    std::vector<std::unique_ptr<GuideStep>> mStepList;
    std::vector<std::string> mSignalList;
    bool mFinishConditionComplete = false;

    friend class StrongGuide;
};
