// Open condition: at least so many graduates wait for the exam.
#pragma once

#include <cstdint>

#include "guide/GuideCondition.h"

class GC_WaitExamCnt : public GuideCondition {
protected:
    void OnInit() override;
    bool IsConditionSatisfyImp() const override;

private:
    int32_t mTargetCnt = 0;  // a parameter that is no integer asks for 0, always satisfied
};
