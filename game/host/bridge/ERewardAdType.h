// The purpose of a rewarded advertisement, sent to the host as "rewardType".
#pragma once

#include <cstdint>

enum class ERewardAdType : int32_t {
    COMMON = 0,
    ADD_LEAFLETS = 1,
    DOUBLE_PROTIF = 2,
    FAST_DELIVERY = 3,
    LEVELUP_COOLING = 4,
    REPAIR_CAR = 5,
};
