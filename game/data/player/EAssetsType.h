// The kinds of thing a reward or cost names; the tables' reward lists use these numbers.
#pragma once

#include <cstdint>

enum class EAssetsType : int32_t {
    PROP = 1,
    STAFF = 2,
    CAR = 3,
    ORNAMENT = 4,
};
