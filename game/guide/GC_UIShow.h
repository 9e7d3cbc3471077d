// Open condition: a named view is loaded and its object is active itself.
#pragma once

#include <string>

#include "guide/GuideCondition.h"

class GC_UIShow : public GuideCondition {
protected:
    void OnInit() override;
    bool IsConditionSatisfyImp() const override;

private:
    std::string mShowUI;
    bool mCheckAll = true;  // stays true for an empty parameter, which is never satisfied
};
