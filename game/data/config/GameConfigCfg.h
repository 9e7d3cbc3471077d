// A row of the game-config table: one named tuning value, in the column of its type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct GameConfigCfg {
    std::string Key;
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    std::string StringValue;
    std::vector<int32_t> IntArray;
    std::vector<float> FloatArray;
    std::vector<std::string> StringArray;
};
ENGINE_FIELDS(GameConfigCfg, Key, IntValue, FloatValue, StringValue, IntArray, FloatArray, StringArray)
