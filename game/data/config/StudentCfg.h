// A row of the student table: one kind of student, with the cars it wants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct StudentCfg {
    int32_t ID = 0;
    std::string Name;
    std::string Icon;
    std::string Desc;
    std::string ModelPath;
    std::vector<int32_t> WeightOfEntry;
    int32_t UnlockCondition = 0;
    int32_t IsShowTopNotice = 0;
    std::vector<int32_t> GraduationReward;  // [min, max] popularity per graduate
    std::string FailedDialog;
    std::vector<std::string> Gossips;
    std::vector<std::string> TargetCars;  // each a JSON text "[carId, weight]"
};
ENGINE_FIELDS(StudentCfg, ID, Name, Icon, Desc, ModelPath, WeightOfEntry, UnlockCondition, IsShowTopNotice,
              GraduationReward, FailedDialog, Gossips, TargetCars)
