// A row of the achievement table: one task of an achievement level; a row with ID <= 0 joins the level above.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct AchievementCfg {
    int32_t ID = 0;
    std::string AchName;
    std::string TaskDes;
    int32_t TaskID = 0;
    int32_t TaskType = 0;
    int64_t TaskParameter = 0;
    int32_t CarID = 0;
    std::string OrnamentID;
    int32_t StaffType = 0;
    int32_t StaffLevel = 0;
    std::vector<int32_t> RewardType;
    std::vector<int64_t> RewardNumber;
    std::vector<std::string> RewardOrnaments;
    std::vector<int32_t> SystemID;
    std::vector<int32_t> LockSystemID;
};
ENGINE_FIELDS(AchievementCfg, ID, AchName, TaskDes, TaskID, TaskType, TaskParameter, CarID, OrnamentID,
              StaffType, StaffLevel, RewardType, RewardNumber, RewardOrnaments, SystemID, LockSystemID)
