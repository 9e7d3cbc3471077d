// A row of the store table: one store level (ID = 1000 + level; the row count is the top level).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct StoreCfg {
    int32_t ID = 0;
    std::string Des;
    std::string EffectDes;
    int32_t Level = 0;
    int64_t Popularity = 0;
    int64_t Price = 0;
    std::vector<int32_t> AccidentPunishment;
    int64_t PriceDiff = 0;
    int32_t IsShowFinger = 0;
};
ENGINE_FIELDS(StoreCfg, ID, Des, EffectDes, Level, Popularity, Price, AccidentPunishment, PriceDiff,
              IsShowFinger)
