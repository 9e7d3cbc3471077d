// The dialog that stands in for the exam while it is locked: a rewarded advertisement ends the lock at
// once; closing leaves the lock as it is. The time left shows on the main screen, not here.
#pragma once

#include "framework/ui/BaseUI.h"

class UIClearExamCD : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    void OnClickAd();
    void OnAdRewarded();
    void OnClickClose();
};
