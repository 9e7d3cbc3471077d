// One row of the driving-school ranking; ID 1 is the player's school.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct RankData {
    static constexpr int32_t kPlayerId = 1;

    std::string Name;
    int32_t ID = 0;
    int32_t Score = 0;
};
ENGINE_FIELDS(RankData, Name, ID, Score)
