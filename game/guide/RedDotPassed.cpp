// The exam button's checker.
#include "guide/RedDotPassed.h"

#include "data/config/GameConst.h"
#include "data/player/PlayerData.h"

// Hands AfterCheck one flag: false without a player record, while a missing runtime state counts
// as not locked.
void RedDotPassed::OnCheck() {
    PlayerData& player = PlayerData::Instance();
    const PlayerProperty* info = player.Info();
    const RuntimeProperty* runtime = player.RuntimeInfo();
    const bool locked = runtime && runtime->IsExamLocking;
    AfterCheck(info && !locked && info->GraduatesNums() >= GameConst::EXAM_TRIGGER_CNT());
}
