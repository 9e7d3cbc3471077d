// One step of a running guide: its record and the test of whether its page is on screen.
#pragma once

#include "guide/GuideStepData.h"

class BaseUI;
class Guide;

class GuideStep {
public:
    static constexpr const char* UI_ANY = "UIAny";

    GuideStep(const GuideStepData* data, Guide* owner) : mStepData(data), mOwnerGuide(owner) {}

    const GuideStepData* StepData() const { return mStepData; }
    Guide* OwnerGuide() const { return mOwnerGuide; }
    bool GuideClicked() const { return mIsGuideClicked; }
    void SetGuideClicked(bool clicked) { mIsGuideClicked = clicked; }

    // Forced pages always match; otherwise one "|" alternative must: "UIAny" or empty, the covered
    // view's name, or its name with a slash path to an active child below it.
    bool IsUIMatch(const BaseUI* coveredUI) const;
    // The page names "UIAny" somewhere or is empty.
    bool IsUIAny() const;

private:
    const GuideStepData* mStepData;  // held by the owning guide's copy of its record
    Guide* mOwnerGuide;              // owns this step
    bool mIsGuideClicked = false;
};
