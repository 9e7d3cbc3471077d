// One task of the current achievement level over its saved record; the claim of the level's last open
// task reaches the level and moves the player on to the next level's tasks.
#pragma once

#include <memory>

#include "data/config/AchievementCfg.h"
#include "guide/BaseTask.h"

class AchievementTask : public BaseTask, public std::enable_shared_from_this<AchievementTask> {
public:
    const AchievementCfg* CfgData() const { return mCfg; }
    // The claim: the payout, then the level reached when every task of it is finished.
    void GetReward() override;

protected:
    void OnInit(const std::shared_ptr<TaskData>& data) override;
    void OnCheck(const TaskEvent& event) override;
    // Also re-sorts the level's task list.
    void SetGetRewardValue(bool value) override;

private:
    static bool LevelComplete();

    const AchievementCfg* mCfg = nullptr;
    bool mFinishedAll = false;
};
