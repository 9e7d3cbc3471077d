// One pending ornament delivery: the level bought and the moment from which it is due.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct DeliveryProperty {
    int32_t Level = 0;
    int64_t DeliveryTime = 0;  // Unix seconds of the game clock
    std::string RootName;      // the ornament type
};
ENGINE_FIELDS(DeliveryProperty, Level, DeliveryTime, RootName)
