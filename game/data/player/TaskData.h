// The progress of one task: the main-line guide task or a task of the current achievement level.
#pragma once

#include <cstdint>

#include "engine/math/Decimal.h"
#include "engine/serial/Fields.h"

struct TaskData {
    int32_t TaskID = 0;
    bool CanGetReward = false;
    bool IsFinish = false;
    engine::Decimal CurrentCount;
};
ENGINE_FIELDS(TaskData, TaskID, CanGetReward, IsFinish, CurrentCount)
