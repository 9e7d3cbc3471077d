// The achievement button's checker.
#include "guide/RedDotAchievement.h"

#include "data/player/PlayerData.h"

// Lights the code for the player's flag or the first unfinished task with a claimable reward, and
// otherwise reports false, which puts it out.
void RedDotAchievement::OnCheck() {
    PlayerData& player = PlayerData::Instance();
    bool active = player.ShowAchRed;
    mTasks = player.PlayerAchTasks();
    if (!active && mTasks) {
        for (const auto& task : *mTasks) {
            if (task && task->CanGetReward && !task->IsFinish) {
                active = true;
                break;
            }
        }
    }
    AfterCheck(active);
}
