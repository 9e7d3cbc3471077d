// One weighted candidate of a student's target car.
#pragma once

#include <cstdint>

#include "framework/util/RandomObject.h"

struct TargetCarRandomObj : RandomObject {
    int32_t Id = 0;
};
