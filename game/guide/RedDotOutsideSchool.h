// The outside school's checker: leaflets full (20100) and a store level-up within reach (20200), both
// only while the outside school is unlocked.
#pragma once

#include "data/config/StoreCfg.h"
#include "guide/RedDotChecker.h"

class RedDotOutsideSchool : public RedDotChecker {
public:
    static constexpr int32_t OUTSIDE_SCHOOL_SYSTEM = 1;

protected:
    void OnCheck() override;

private:
    bool StoreLit();

    const StoreCfg* mStoreCfg = nullptr;  // the store row of the current level, looked up at each check
};
