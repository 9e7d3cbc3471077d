// A row of the system table: one feature the player unlocks, with its panel and its lock toast.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct SystemCfg {
    int32_t ID = 0;
    std::string OpenViewAfterUnlock;
    std::string LockTips;
};
ENGINE_FIELDS(SystemCfg, ID, OpenViewAfterUnlock, LockTips)
