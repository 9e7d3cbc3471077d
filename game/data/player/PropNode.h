// One reward or cost as it travels between the screens and the player data.
#pragma once

#include <cstdint>
#include <string>

#include "data/player/EAssetsType.h"

struct PropNode {
    EAssetsType AssetsType = EAssetsType::PROP;
    int32_t ID = 0;  // prop id, staff type or car id, by kind
    int64_t Count = 0;
    int64_t TargetCount = 0;  // for rows that show progress towards a target
    std::string OrnamentId;   // for ORNAMENT
};
