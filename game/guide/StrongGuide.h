// The kind of guide the manager runs: its own routine chooses when each step applies (the step's page
// on top and its start signal received) and notices a step whose view went away; its overlay steps
// show the guide overlay.
#pragma once

#include "guide/Guide.h"

class StrongGuide : public Guide {
public:
    void OnStart() override;
    void OnStop() override;
    void OnKilled() override;
    void GotoNextStep() override;
    void GotoStep(int32_t stepNum) override;
    void CheckFinishCondition() override;
    void ForceRefresh() override;
    engine::Routine ShowGuideUI(GuideStep* step, engine::Ref<BaseUI> coveredUI) override;

    virtual engine::Routine QueryUIStatus();
    virtual int32_t IsStrongStep() const { return 1; }
    virtual bool IsGuideClickFinished() const { return true; }
    virtual const void* GetStepExtraParam() const { return nullptr; }

private:
    // One pass of the selection; false when it must wait a frame before the next.
    bool SelectStep();

    engine::RoutineHandle mQueryUIStatusRoutine = 0;
};
