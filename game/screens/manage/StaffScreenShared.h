// What the staff tiles and the staff pop-up share: the game clock, the staff rows of a type and level,
// the redraw of the management window's staff grid, and the text colours by hex.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/config/StaffCfg.h"
#include "engine/core/Color.h"

namespace staffscreen {

inline constexpr const char* kClickSound = "click";

// App.NowUnixTime; 0 before the application object exists.
int64_t Now();
// The row of that type and level, null when the table has none.
const StaffCfg* Row(int32_t type, int32_t level);
// Redraws the shown tiles of the management window's staff grid when the view registry holds the
// window (shown or hidden); nothing otherwise.
void RedrawWindowStaffGrid();
engine::Color Hex(std::string_view hex);

}  // namespace staffscreen
