// Declared with the members of TaskData for the achievement screens; nothing uses it yet.
#pragma once

#include <cstdint>

#include "engine/math/Decimal.h"
#include "engine/serial/Fields.h"

struct AchievementTaskData {
    int32_t TaskID = 0;
    bool CanGetReward = false;
    bool IsFinish = false;
    engine::Decimal CurrentCount;
};
ENGINE_FIELDS(AchievementTaskData, TaskID, CanGetReward, IsFinish, CurrentCount)
