// A row of the stranger's reward table: the prop he gives from a popularity threshold at one store level.
#pragma once

#include <cstdint>

#include "engine/serial/Fields.h"

struct BlackManRewardCfg {
    int32_t StoreLevel = 0;
    int32_t Popularity = 0;  // lowest popularity of the band
    int32_t PropID = 0;
    int32_t PropCount = 0;
};
ENGINE_FIELDS(BlackManRewardCfg, StoreLevel, Popularity, PropID, PropCount)
