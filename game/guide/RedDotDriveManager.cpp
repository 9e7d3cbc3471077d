// The management window's checker. Each scan stops at the first entry that lights its code.
#include "guide/RedDotDriveManager.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/app/App.h"
#include "guide/RedDotManager.h"
#include "simulation/world/GameCtrl.h"

void RedDotDriveManager::OnCheck() {
    RedDotManager* manager = GameCtrl::Instance().RedDotCtrl();
    manager->SetValue(ERedDotType::DRIVEMANAGER_1, AnyOrnamentLit());
    manager->SetValue(ERedDotType::DRIVEMANAGER_2, AnyCarLit());
    manager->SetValue(ERedDotType::DRIVEMANAGER_3, AnyStaffLit());
}

bool RedDotDriveManager::AnyOrnamentLit() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (!info || !info->OrnamentMap) return false;
    for (const auto& [type, ornament] : *info->OrnamentMap) {
        if (!ornament) continue;
        if ((ornament->NewLevel && !ornament->NewLevel->empty()) || (ornament->RedLevel && !ornament->RedLevel->empty()))
            return true;
    }
    return false;
}

bool RedDotDriveManager::AnyCarLit() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    if (!info || !info->CarMap) return false;
    for (const auto& [id, car] : *info->CarMap) {
        if (car && car->IsNew) return true;
    }
    return false;
}

bool RedDotDriveManager::AnyStaffLit() {
    const PlayerProperty* info = PlayerData::Instance().Info();
    mLastStaff = nullptr;
    if (!info || !info->StaffMap) return false;
    for (const auto& [type, staff] : *info->StaffMap) {
        if (!staff) continue;
        mLastStaff = staff.get();
        if (StaffLit(*staff)) return true;
    }
    return false;
}

// Unhired, flagged, out of its cool-down (ending exactly now is not out yet), its condition met, the
// coins enough, and not a special staff member; a staff without its row never lights.
bool RedDotDriveManager::StaffLit(const StaffProperty& staff) {
    if (staff.Level != 0 || staff.RedState != 1) return false;
    if (!App::HasInstance() || staff.LevelUpTime >= App::Instance()->NowUnixTime()) return false;
    ConfigManager& config = ConfigManager::Instance();
    const StaffCfg* row = config.GetStaffCfgByTypeAndLevel(staff.Type, staff.Level);
    if (!row || !config.IsReachCondition(row->LevelUpCondition)) return false;
    const PlayerProperty* info = PlayerData::Instance().Info();
    return info->Coin >= engine::Decimal(row->LevelUpCost) && row->IsSpecial != 1;
}
