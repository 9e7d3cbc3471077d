// A row of the guide-task table: one task of the main-line task chain (1001, 1002, ...).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

// Plain data without behaviour: each member starts at zero or empty, and the field list below the
// struct hands the members to the serial layer. TaskParameter and RewardNumber are 64 bits wide,
// so they can pass 2147483647, the limit of the ids and flags.
struct GuideTaskCfg {
    int32_t ID = 0;
    int32_t TaskType = 0;
    int64_t TaskParameter = 0;
    int32_t CarID = 0;
    std::string OrnamentID;
    int32_t StaffType = 0;
    int32_t StaffLevel = 0;
    std::vector<int32_t> RewardType;
    std::vector<int64_t> RewardNumber;
    std::vector<std::string> RewardOrnaments;
    int32_t NotSuitSTDFlag = 0;
    std::string Goto;
    int32_t IsShowMakeUpBtn = 0;
    int32_t IsShowFinger = 0;
    std::vector<int32_t> SystemID;
    std::vector<int32_t> LockSystemID;
    std::string TaskTitle;
    std::string TaskDes;
};
// Repeats the members in declaration order; a new member needs an entry here too.
ENGINE_FIELDS(GuideTaskCfg, ID, TaskType, TaskParameter, CarID, OrnamentID, StaffType, StaffLevel, RewardType,
              RewardNumber, RewardOrnaments, NotSuitSTDFlag, Goto, IsShowMakeUpBtn, IsShowFinger, SystemID,
              LockSystemID, TaskTitle, TaskDes)
