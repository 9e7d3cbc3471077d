// The boost-refill dialog: a rewarded advertisement fills the saved boost time to MAX_BOOST_TIME.
// The HUD opens it when the boost button is pressed with no boost time left or runs empty while held.
#pragma once

#include "framework/ui/BaseUI.h"

class UIFullBoost : public BaseUI {
public:
    static constexpr float kMaskAlpha = 0.5f;

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnShown(const ObjectArray& parameters) override;

private:
    void OnClickGet();
    void OnAdRewarded();
    void OnClickClose();
};
