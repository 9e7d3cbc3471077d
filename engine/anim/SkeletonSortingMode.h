// How a skeletal figure in the scene is ordered against others of its sorting layer and order.
#pragma once

#include <cstdint>

namespace engine {

enum class SkeletonSortingMode : int32_t {
    ByOrder = 0,  // sorting layer and order only
    ByDepth = 1,  // figures of equal order by their distance from the camera
};

}  // namespace engine
