// The ranking's counters: training matches won, lost and left, and the stamp that phases their recovery.
#pragma once

#include <cstdint>

#include "engine/serial/Fields.h"

struct RankProperty {
    int32_t SuccessCount = 0;
    int32_t FailedCount = 0;
    int32_t TrainCount = 0;
    int64_t TrainCountRecoverTime = 0;
};
ENGINE_FIELDS(RankProperty, SuccessCount, FailedCount, TrainCount, TrainCountRecoverTime)
