// One open condition of a tutorial guide, as the guide table builds it.
#pragma once

#include <string>

#include "guide/EGuideTriggerCondition.h"

struct GuideConditionData {
    EGuideTriggerCondition TriggerCond = EGuideTriggerCondition::None;
    std::string TriggerParam;
    bool Not = false;  // the condition is negated
};
