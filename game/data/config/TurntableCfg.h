// A row of the prize-wheel table: one slot of the wheel at one store level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/serial/Fields.h"

struct TurntableCfg {
    int32_t StoreLevel = 0;
    int32_t No = 0;
    std::vector<int32_t> Bounds;  // [prop id, count]
    int32_t Weight = 0;
};
ENGINE_FIELDS(TurntableCfg, StoreLevel, No, Bounds, Weight)
