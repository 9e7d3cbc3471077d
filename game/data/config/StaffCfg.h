// A row of the staff table: one level of a teacher type, the marmot or the repairman (ID = type * 1000 +
// level).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct StaffCfg {
    int32_t ID = 0;
    std::string Name;
    int32_t Type = 0;   // teachers 1..3, marmot 101, repairman 102
    int32_t Level = 0;  // level 0 describes the type before it is hired
    int32_t IsDefaultOwn = 0;
    int32_t IsSpecial = 0;
    int32_t IsShowTopNotice = 0;
    std::string Des;
    int32_t LevelUpReward = 0;
    std::string Icon;
    std::string HeadIcon;
    std::string BigHeadIcon;
    std::string ModelPath;
    std::string BuffDes;
    std::vector<std::string> Gossips;
    float Buff = 0.0f;
    int32_t LevelUpCondition = 0;
    int64_t LevelUpCost = 0;
    float RestTime = 0.0f;
    float WorkTime = 0.0f;
    float LevelUpTime = 0.0f;
    int32_t RepairCount = 0;
    float RecoverRepairTime = 0.0f;
};
ENGINE_FIELDS(StaffCfg, ID, Name, Type, Level, IsDefaultOwn, IsSpecial, IsShowTopNotice, Des, LevelUpReward,
              Icon, HeadIcon, BigHeadIcon, ModelPath, BuffDes, Gossips, Buff, LevelUpCondition, LevelUpCost,
              RestTime, WorkTime, LevelUpTime, RepairCount, RecoverRepairTime)
