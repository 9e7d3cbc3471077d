// The achievement button's checker (50000): lit at each launch until the achievement window is first
// opened, and whenever a task of the current level can be claimed.
#pragma once

#include <memory>
#include <vector>

#include "data/player/TaskData.h"
#include "guide/RedDotChecker.h"

class RedDotAchievement : public RedDotChecker {
protected:
    void OnInit() override { mType = ERedDotType::ACHIEVEMENT; }
    void OnCheck() override;

private:
    const std::vector<std::shared_ptr<TaskData>>* mTasks = nullptr;  // the list read at the last check
};
