// Open condition: another guide is recorded as completed in the save.
#pragma once

#include <cstdint>

#include "guide/GuideCondition.h"

class GC_CompletedGuide : public GuideCondition {
protected:
    void OnInit() override;
    bool IsConditionSatisfyImp() const override;

private:
    int32_t mTargetGuideId = 0;  // a parameter that is no integer asks for guide 0, never recorded
};
