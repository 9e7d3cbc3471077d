// The outside school's checker.
#include "guide/RedDotOutsideSchool.h"

#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"
#include "guide/RedDotManager.h"
#include "simulation/world/GameCtrl.h"

// Writes two hint codes straight into the manager at each check. One unlock flag gates both, so a
// locked system turns both off. StoreLit relies on that gate, as it reads the player record
// without testing it.
void RedDotOutsideSchool::OnCheck() {
    RedDotManager* manager = GameCtrl::Instance().RedDotCtrl();
    PlayerData& player = PlayerData::Instance();
    const PlayerProperty* info = player.Info();
    const bool unlocked = info && player.IsSystemUnlocked(OUTSIDE_SCHOOL_SYSTEM, false);
    manager->SetValue(ERedDotType::LEAFLETS, unlocked && info->OwnLeaflets >= GameConst::MAX_LEAFLET_CNT());
    manager->SetValue(ERedDotType::STORELEVELUP, unlocked && StoreLit());
}

// The last store level has a row but nothing to level up to.
bool RedDotOutsideSchool::StoreLit() {
    ConfigManager& config = ConfigManager::Instance();
    const PlayerProperty* info = PlayerData::Instance().Info();
    mStoreCfg = config.GetStoreCfg(1, info->StoreLevel);
    if (!mStoreCfg) return false;
    // With five rows, level 4 goes on to the popularity and price tests, while level 5 stops here.
    if (info->StoreLevel >= static_cast<int32_t>(config.StoreCfgMap().size())) return false;
    return info->Popularity >= mStoreCfg->Popularity && info->Coin >= engine::Decimal(mStoreCfg->Price);
}
