// A row of the prop table: one prop (1 is the coins, 2 the popularity).
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct PropCfg {
    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    std::string EffectDesc;
    std::string GetWayDesc;
    std::string AtlasRes;
    std::string IconRes;
};
ENGINE_FIELDS(PropCfg, ID, Name, Desc, EffectDesc, GetWayDesc, AtlasRes, IconRes)
