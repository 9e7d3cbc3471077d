// Base record of everything drawn by weight (student kinds, wanted cars, failing lesson phases, prizes):
// derived records add the one number they stand for.
#pragma once

#include <cstdint>

#include "engine/serial/Fields.h"

struct RandomObject {
    // 0: never picked by a draw (a list of one item still yields it).
    int32_t Weight = 0;
};
ENGINE_FIELDS(RandomObject, Weight)
