// Achievement progress: the current level, the levels reached, the tasks of the current level and the
// running totals per task type.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/TaskData.h"
#include "engine/math/Decimal.h"
#include "engine/serial/Fields.h"
#include "engine/serial/OrderedMap.h"

struct AchievementProperty {
    using TaskMap = engine::OrderedMap<std::string, std::shared_ptr<TaskData>>;  // task id text -> task
    using Totals = engine::OrderedMap<std::string, engine::Decimal>;             // task type text -> total

    int32_t CurrentAchId = 0;
    std::optional<std::vector<int32_t>> ReachedAchIds;
    std::optional<TaskMap> AchTaskMap;
    std::optional<Totals> RecordData;
};
ENGINE_FIELDS(AchievementProperty, CurrentAchId, ReachedAchIds, AchTaskMap, RecordData)
