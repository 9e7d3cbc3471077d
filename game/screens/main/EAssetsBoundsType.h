// What a flying reward carries: coins and popularity fly to their counters, a story to the HUD's
// collection-book button.
#pragma once

#include <cstdint>

enum class EAssetsBoundsKind : int32_t { None = 0, Coin = 1, Popularity = 2, Story = 3, Max = 4 };
