// What an unlock notice is about.
#pragma once

#include <cstdint>

enum class ItemType : int32_t {
    Ornament = 0,
    Car = 1,
    Staff = 2,
    Student = 3,
};
