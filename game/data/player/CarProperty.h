// One car of the player's record: available to buy (State 1) or owned (State 2).
#pragma once

#include <cstdint>

#include "engine/serial/Fields.h"

struct CarProperty {
    static constexpr int32_t kAvailable = 1;
    static constexpr int32_t kOwned = 2;

    int32_t ID = 0;
    int32_t State = 0;
    bool IsNew = false;  // not yet looked at in the car list
};
ENGINE_FIELDS(CarProperty, ID, State, IsNew)
