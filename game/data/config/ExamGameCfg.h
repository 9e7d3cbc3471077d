// A row of the exam-game table: one mini-game of the exam; row order is the order of the exam's buttons.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct ExamGameCfg {
    int32_t ID = 0;
    int32_t Subject = 0;
    int32_t No = 0;
    std::string Name;
    std::string Icon;
    std::string StartIcon;
    std::string StartText;
    std::string ViewName;
    float PassPropReward = 0.0f;
    int32_t PassDrawCntReward = 0;
    int32_t FailDrawCntReward = 0;
    std::string SuccessText;
    std::string FailedText;
};
ENGINE_FIELDS(ExamGameCfg, ID, Subject, No, Name, Icon, StartIcon, StartText, ViewName, PassPropReward,
              PassDrawCntReward, FailDrawCntReward, SuccessText, FailedText)
