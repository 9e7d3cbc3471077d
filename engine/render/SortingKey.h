// Where a drawn thing goes in the draw order: its sorting band's place, then its order inside the band.
// Lower keys draw first (further back).
#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include "engine/core/SortingLayers.h"

namespace engine {

struct SortingKey {
    int32_t layerValue = 0;
    int32_t order = 0;

    static SortingKey Of(std::string_view sortingLayerName, int32_t sortingOrder) {
        return {SortingLayers::ValueOf(sortingLayerName), sortingOrder};
    }

    friend auto operator<=>(const SortingKey&, const SortingKey&) = default;
};

}  // namespace engine
