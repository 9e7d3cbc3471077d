// The player's state of one ornament type: the level shown, the levels owned, offered, handed over
// and still on their way. Lists and the delivery map stay absent until first needed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/DeliveryProperty.h"
#include "engine/serial/Fields.h"
#include "engine/serial/OrderedMap.h"

struct OrnamentProperty {
    // Pending deliveries keyed by the decimal text of the level.
    using DeliveryMap = engine::OrderedMap<std::string, std::shared_ptr<DeliveryProperty>>;

    std::string RootName;
    int32_t UsingLevel = 0;  // 0 while no level was used yet
    std::optional<DeliveryMap> DeliveryTimeDatas;
    std::optional<std::vector<int32_t>> RedLevel;   // handed over, not yet used
    std::optional<std::vector<int32_t>> NewLevel;   // offered, not yet owned
    std::optional<std::vector<int32_t>> OwnLevels;  // owned
};
ENGINE_FIELDS(OrnamentProperty, RootName, UsingLevel, DeliveryTimeDatas, RedLevel, NewLevel, OwnLevels)
