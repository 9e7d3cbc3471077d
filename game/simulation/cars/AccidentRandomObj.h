// One weighted candidate of the accident roll: a car-life phase that can fail.
#pragma once

#include <cstdint>

#include "framework/util/RandomObject.h"

struct AccidentRandomObj : RandomObject {
    int32_t Phase = 0;
};
