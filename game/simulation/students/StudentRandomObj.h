// One weighted student kind of the arrival draw.
#pragma once

#include <cstdint>

#include "framework/util/RandomObject.h"

struct StudentRandomObj : RandomObject {
    int32_t Id = 0;
};
