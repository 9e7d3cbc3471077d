// The exam button's checker (30000): enough graduates wait and the exam is not locked.
#pragma once

#include "guide/RedDotChecker.h"

class RedDotPassed : public RedDotChecker {
protected:
    void OnInit() override { mType = ERedDotType::PASSED; }
    void OnCheck() override;
};
