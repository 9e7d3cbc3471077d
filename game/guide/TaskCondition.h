// What a task tests, read from its table row (guide task or achievement): the columns both tables share.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/player/TaskType.h"
#include "framework/core/ObjectArray.h"

struct TaskCondition {
    int32_t TaskType = 0;
    int64_t TaskParameter = 0;
    int32_t CarID = 0;
    std::string_view OrnamentID;
    int32_t StaffType = 0;
    int32_t StaffLevel = 0;

    template <class TRow>
    static TaskCondition Of(const TRow& row) {
        return {row.TaskType, row.TaskParameter, row.CarID, row.OrnamentID, row.StaffType, row.StaffLevel};
    }
};

// The progress event that a check comes from: the fed type and its arguments ([1] for a store level-up,
// [staff type] for a staff level-up, none otherwise).
struct TaskEvent {
    ::TaskType type = ::TaskType::Default;
    const ObjectArray* args = nullptr;

    int32_t FirstInt() const { return args ? ParamAt<int32_t>(*args, 0, -1) : -1; }
};
