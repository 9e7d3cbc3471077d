// A row of the obstacle-course table: one course of the three-lane obstacle game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct ObstaclesGameCfg {
    int32_t ID = 0;
    float Duration = 0.0f;
    float BlankTime = 0.0f;
    std::vector<int32_t> SpeedUp;
    float Frequency = 0.0f;
    std::vector<std::string> Difficulty;  // each a JSON text of lane values
    std::string MapIcon;
    std::string CarIcon;
    std::string TruckIcon;
};
ENGINE_FIELDS(ObstaclesGameCfg, ID, Duration, BlankTime, SpeedUp, Frequency, Difficulty, MapIcon, CarIcon,
              TruckIcon)
