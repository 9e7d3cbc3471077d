// A row of the sign-in table: the reward of one day (1..7 the first week, 8..14 every later week).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct SignInCfg {
    int32_t Day = 0;
    std::vector<int32_t> Bounds;  // [asset kind, id, count]
    std::string OrnamentId;
    float IconScale = 0.0f;
    std::vector<float> IconPos;
    int32_t IsCanDouble = 0;
};
ENGINE_FIELDS(SignInCfg, Day, Bounds, OrnamentId, IconScale, IconPos, IsCanDouble)
