// Sign-in progress: days signed in all, and the date of the last one as year * 10000 + month * 100 + day.
#pragma once

#include <cstdint>

#include "engine/serial/Fields.h"

struct SignInProperty {
    int32_t Count = 0;
    int32_t LastSignDate = 0;
};
ENGINE_FIELDS(SignInProperty, Count, LastSignDate)
