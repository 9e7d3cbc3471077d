// The management window's checker: ornaments with new or handed-over levels (10100), new cars (10200)
// and staff that can be hired now (10300).
#pragma once

#include "data/player/StaffProperty.h"
#include "guide/RedDotChecker.h"

class RedDotDriveManager : public RedDotChecker {
protected:
    void OnCheck() override;

private:
    static bool AnyOrnamentLit();
    static bool AnyCarLit();
    bool AnyStaffLit();
    static bool StaffLit(const StaffProperty& staff);

    const StaffProperty* mLastStaff = nullptr;  // the staff record looked at last, within one check
};
