// What the staff tiles and the staff pop-up share: the game clock, the staff rows of a type and level,
// the player's record of a type, the redraw of the management window's staff grid, the text colours by
// hex, and null-safe setters of the children they hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/config/StaffCfg.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

struct StaffProperty;
namespace engine {
class SceneObject;
class Text;
}  // namespace engine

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
// The player's record of that staff type; null without player data or record.
StaffProperty* StateOf(int32_t type);

// Each does nothing while its child is gone.
void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on);
bool IsActive(const engine::Ref<engine::SceneObject>& obj);  // false while gone
void SetText(const engine::Ref<engine::Text>& text, const std::string& value);
void SetColor(const engine::Ref<engine::Text>& text, const char* hex);

}  // namespace staffscreen
