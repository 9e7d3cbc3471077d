// One tutorial guide as the guide table builds it: its open conditions and steps (one of each per
// table row, in row order) and the systems and guides it unlocks or completes.
#pragma once

#include <cstdint>
#include <vector>

#include "guide/GuideConditionData.h"
#include "guide/GuideStepData.h"

struct GuideData {
    int32_t GuideID = 0;
    std::vector<GuideConditionData> OpenCondition;
    std::vector<GuideStepData> StepData;
    std::vector<int32_t> TriggerSystemBounds;   // unlocked when the guide starts
    std::vector<int32_t> SystemBounds;          // unlocked when it is recorded as completed
    std::vector<int32_t> CompletedOtherGuides;  // recorded as completed together with it
};
