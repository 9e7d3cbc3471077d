// The count of one prop other than coins (1) and popularity (2).
#pragma once

#include <cstdint>

#include "engine/serial/Fields.h"

struct PropProperty {
    int32_t ID = 0;
    int64_t Count = 0;
};
ENGINE_FIELDS(PropProperty, ID, Count)
