// What a flying reward carries: coins and popularity fly to their counters, a story to the HUD's
// collection-book button. UIAssetsBounds names it EAssetsBoundsType; the simulation's own kind of
// the same name (Coin 1, Popularity 2) has the same values.
#pragma once

#include <cstdint>

enum class EAssetsBoundsKind : int32_t { None = 0, Coin = 1, Popularity = 2, Story = 3, Max = 4 };
