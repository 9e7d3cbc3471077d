// The task payout. A type entry without its number pays nothing; an ornament without a row is skipped.
#include "guide/TaskReward.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"

void TaskReward::Pay(const std::vector<int32_t>& rewardType, const std::vector<int64_t>& rewardNumber,
                     const std::vector<std::string>& rewardOrnaments) {
    PlayerData& player = PlayerData::Instance();
    for (size_t i = 0; i < rewardType.size() && i < rewardNumber.size(); ++i) {
        if (rewardType[i] == COIN_REWARD) {
            player.ChangedCoin(engine::Decimal(rewardNumber[i]), false, true);
        } else {
            player.ChangedPopularity(static_cast<int32_t>(rewardNumber[i]), true, false);
        }
    }
    for (const std::string& id : rewardOrnaments) PayOrnament(id);
    if (!rewardOrnaments.empty()) OpenBatchUse(rewardOrnaments);
}

void TaskReward::PayOrnament(const std::string& id) {
    const OrnamentCfg* row = ConfigManager::Instance().GetOrnamentCfg(id);
    if (!row) return;
    PlayerData& player = PlayerData::Instance();
    if (player.IsReachOrnamentLevel(row->RootName, row->Level)) {
        player.ChangedCoin(engine::Decimal(row->Price), false, true);
    } else {
        player.UnlockOrUpgradeOrnament(row->RootName, row->Level, true, false);
    }
}

// The batch-use panel shows and uses every id it is given, owned or not.
void TaskReward::OpenBatchUse(const std::vector<std::string>& ornaments) {
    BaseUI* view = UIManager::Instance().AddView("UIBatchUse");
    if (!view) return;
    view->Init();
    view->Show({ornaments});
}
