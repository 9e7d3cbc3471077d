// The waiting-graduates test reads the player's record.
#include "guide/GC_WaitExamCnt.h"

#include "data/player/PlayerData.h"
#include "guide/GuideText.h"

// Parses the wanted count once, then each test compares it with the player's current number; equal
// passes, missing player info fails.
void GC_WaitExamCnt::OnInit() { guidetext::TryParseInt(mConditionData.TriggerParam, mTargetCnt); }

bool GC_WaitExamCnt::IsConditionSatisfyImp() const {
    if (mOwnerGuide == nullptr) return false;
    const PlayerProperty* info = PlayerData::Instance().Info();
    return info != nullptr && info->GraduatesNums() >= mTargetCnt;
}
