// The double-profit button's checker (40000): lit in the second the double profit runs out, while the
// HUD still flags it.
#pragma once

#include "guide/RedDotChecker.h"

class RedDotProfitx2 : public RedDotChecker {
protected:
    void OnInit() override { mType = ERedDotType::PROFITX2; }
    void OnCheck() override;
};
