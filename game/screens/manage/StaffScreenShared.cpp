// The staff screens' shared helpers.
#include "screens/manage/StaffScreenShared.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/Text.h"
#include "framework/app/App.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "framework/util/GameUtils.h"
#include "screens/manage/UIDriveManager.h"

namespace staffscreen {

// With the fallback of 0, every positive timestamp still lies ahead, so a tile would treat its
// cool-down as running.
int64_t Now() { return App::HasInstance() ? App::Instance()->NowUnixTime() : 0; }

const StaffCfg* Row(int32_t type, int32_t level) {
    return ConfigManager::Instance().GetStaffCfgByTypeAndLevel(type, level);
}

void RedrawWindowStaffGrid() {
    if (!UIManager::HasInstance()) return;
    auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
    if (window == nullptr) return;
    // The redraw may send a tile back to the grid's pool, even the one that asked for it, so a
    // tile must check that it is still active before it goes on, as StaffUIItem::Update does.
    if (engine::LoopGridView* grid = window->StaffGrid()) grid->RefreshAllShownItems();
}

engine::Color Hex(std::string_view hex) { return GameUtils::ConverHexToColor(hex); }

// The pointer leads to a record callers also write through: StaffUIItem::OnClickSelf changes
// RedState this way.
StaffProperty* StateOf(int32_t type) {
    return PlayerData::HasInstance() ? PlayerData::Instance().GetStaffProperty(type) : nullptr;
}

void SetActive(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}
bool IsActive(const engine::Ref<engine::SceneObject>& obj) {
    const engine::SceneObject* o = obj.Get();
    // Reads the child's own flag, not its parents': a child switched on under a hidden parent
    // still counts as active.
    return o != nullptr && o->activeSelf();
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}
void SetColor(const engine::Ref<engine::Text>& text, const char* hex) {
    if (engine::Text* t = text.Get()) t->SetColor(Hex(hex));
}

}  // namespace staffscreen
