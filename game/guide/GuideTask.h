// The main-line guide task: one at a time over the save's guide-task record, which moves on to the next
// id of the chain when the task is claimed.
#pragma once

#include "data/config/GuideTaskCfg.h"
#include "guide/BaseTask.h"

class GuideTask : public BaseTask {
public:
    const GuideTaskCfg* CfgData() const { return mCfg; }
    // The claim, after the panel paid the rewards: systems, a student, the next task, CompleteGuideTask.
    void GetReward() override;

    // Whether the item and staff pop-ups may offer their make-up advertisement; the guide-task panel
    // sets it for one showing, the pop-ups set it back when they hide.
    bool IsShowMakeUp = true;

protected:
    void OnInit(const std::shared_ptr<TaskData>& data) override;
    void OnCheck(const TaskEvent& event) override;

private:
    void ApplySystems() const;
    void LookUpCfg();

    const GuideTaskCfg* mCfg = nullptr;
};
