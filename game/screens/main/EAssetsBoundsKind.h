// What a flying reward carries: coins and popularity fly to their counters, a story to the HUD's
// collection-book button. One kind serves the simulation's requests and the flights alike.
#pragma once

#include "simulation/world/IUIMain.h"

using EAssetsBoundsKind = EAssetsBoundsType;
