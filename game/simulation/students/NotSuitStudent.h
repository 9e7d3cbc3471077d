// A candidate of the not-suit draw: a student kind and the cars it wants that the player lacks.
#pragma once

#include <cstdint>
#include <vector>

struct NotSuitStudent {
    int32_t StudentId = 0;
    std::vector<int32_t> CarIds;
};
