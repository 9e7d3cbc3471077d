// Pool names of the drop items.
#pragma once

#include <string_view>

struct GOPConst {
    static constexpr std::string_view DROP_POINT_MONEY = "DP_money";
    static constexpr std::string_view DROP_POINT_POPULARITY = "DP_popularity";
    static constexpr std::string_view DROP_POINT_TOUYING = "DP_touying";
};
