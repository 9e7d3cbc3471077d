// A row of the unlock-condition table: what the player must have reached; every part is optional.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct UnlockConditionCfg {
    int32_t ID = 0;
    std::vector<std::string> OrnamentType;  // ornament types owned ...
    std::vector<int32_t> OrnamentLevel;     // ... at the level of the same position
    int32_t StoreLevel = 0;
    int64_t NeedPopularity = 0;
    int32_t NeedBuyCar = 0;
    std::vector<int32_t> PropId;     // props held ...
    std::vector<int32_t> PropCount;  // ... at least this many, by position
};
ENGINE_FIELDS(UnlockConditionCfg, ID, OrnamentType, OrnamentLevel, StoreLevel, NeedPopularity, NeedBuyCar,
              PropId, PropCount)
