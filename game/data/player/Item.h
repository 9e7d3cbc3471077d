// The unlock notice: the single parameter of UnlockNoticeEvent.
#pragma once

#include <cstdint>
#include <string>

#include "data/player/ItemType.h"

struct Item {
    ItemType type = ItemType::Ornament;
    std::string id;
    int32_t level = 0;

    friend bool operator==(const Item&, const Item&) = default;
};
