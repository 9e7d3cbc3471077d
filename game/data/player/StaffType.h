// Staff types of the staff table: types up to Teacher are teachers, the others the centre staff.
#pragma once

#include <cstdint>

enum class StaffType : int32_t {
    Teacher1 = 1,
    Teacher2 = 2,
    Teacher3 = 3,
    Teacher = 100,
    Marmot = 101,
    RepairMan = 102,
};
