// The staff screens' shared helpers.
#include "screens/manage/StaffScreenShared.h"

#include "data/config/ConfigManager.h"
#include "engine/ui/LoopGridView.h"
#include "framework/app/App.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/util/GameUtils.h"
#include "screens/manage/UIDriveManager.h"

namespace staffscreen {

int64_t Now() { return App::HasInstance() ? App::Instance()->NowUnixTime() : 0; }

const StaffCfg* Row(int32_t type, int32_t level) {
    return ConfigManager::Instance().GetStaffCfgByTypeAndLevel(type, level);
}

void RedrawWindowStaffGrid() {
    if (!UIManager::HasInstance()) return;
    auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
    if (window == nullptr) return;
    if (engine::LoopGridView* grid = window->StaffGrid()) grid->RefreshAllShownItems();
}

engine::Color Hex(std::string_view hex) { return GameUtils::ConverHexToColor(hex); }

}  // namespace staffscreen
