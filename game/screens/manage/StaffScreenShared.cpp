// The staff screens' shared helpers.
#include "screens/manage/StaffScreenShared.h"

#include "data/config/ConfigManager.h"
#include "engine/ui/LoopGridView.h"
#include "framework/app/App.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/util/GameUtils.h"

namespace staffscreen {

namespace {
constexpr const char* kWindow = "UIDriveManager";
constexpr const char* kStaffGridPath = "BG/Page/StaffPageItem";
}  // namespace

int64_t Now() { return App::HasInstance() ? App::Instance()->NowUnixTime() : 0; }

const StaffCfg* Row(int32_t type, int32_t level) {
    return ConfigManager::Instance().GetStaffCfgByTypeAndLevel(type, level);
}

// The window's staff grid by its child path, which the window's own accessor returns as well.
void RedrawWindowStaffGrid() {
    if (!UIManager::HasInstance()) return;
    BaseUI* window = UIManager::Instance().TryGetView(kWindow);
    if (window == nullptr) return;
    if (auto* grid = window->GetComponentByName<engine::LoopGridView>(kStaffGridPath)) grid->RefreshAllShownItems();
}

engine::Color Hex(std::string_view hex) { return GameUtils::ConverHexToColor(hex); }

}  // namespace staffscreen
