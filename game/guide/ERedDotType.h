// The red-dot hint codes. A code's parent is the code without its last two digits (when they are not
// 00), else without its last four; the codes listed here make the tree of the red dots.
#pragma once

#include <array>
#include <cstdint>

enum class ERedDotType : int32_t {
    NONE = 0,
    DRIVEMANAGER = 10000,
    DRIVEMANAGER_1 = 10100,  // ornaments
    DRIVEMANAGER_2 = 10200,  // cars
    DRIVEMANAGER_3 = 10300,  // staff
    OUTSIDESCHOOL = 20000,
    LEAFLETS = 20100,
    STORELEVELUP = 20200,
    PASSED = 30000,
    PROFITX2 = 40000,
    ACHIEVEMENT = 50000,
    MAX = 50001,  // no node
};

// Every code with a node, ascending.
inline constexpr std::array<ERedDotType, 11> kRedDotTypes = {
    ERedDotType::NONE,           ERedDotType::DRIVEMANAGER,  ERedDotType::DRIVEMANAGER_1,
    ERedDotType::DRIVEMANAGER_2, ERedDotType::DRIVEMANAGER_3, ERedDotType::OUTSIDESCHOOL,
    ERedDotType::LEAFLETS,       ERedDotType::STORELEVELUP,  ERedDotType::PASSED,
    ERedDotType::PROFITX2,       ERedDotType::ACHIEVEMENT,
};

// The parent code of `code`; NONE for a root.
constexpr ERedDotType RedDotParentOf(ERedDotType code) {
    const int32_t value = static_cast<int32_t>(code);
    if (value % 100 > 0) return static_cast<ERedDotType>(value - value % 100);
    if (value % 10000 > 0) return static_cast<ERedDotType>(value - value % 10000);
    return ERedDotType::NONE;
}
