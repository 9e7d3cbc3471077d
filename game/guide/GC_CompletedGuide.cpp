// The completed-guide test reads the player's record.
#include "guide/GC_CompletedGuide.h"

#include "data/player/PlayerData.h"
#include "guide/GuideText.h"

// Parses the target guide id once at set-up, then each test looks it up in the player's record;
// without an owner guide it fails.
void GC_CompletedGuide::OnInit() { guidetext::TryParseInt(mConditionData.TriggerParam, mTargetGuideId); }

bool GC_CompletedGuide::IsConditionSatisfyImp() const {
    if (mOwnerGuide == nullptr) return false;
    return PlayerData::Instance().IsGuideCompleted(mTargetGuideId);
}
