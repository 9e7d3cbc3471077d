// Ids of the features the player unlocks during play (the system table holds their panels and lock texts).
#pragma once

#include <cstdint>

struct SystemConst {
    static constexpr int32_t OUTSIDE_SCHOOL = 1;
    static constexpr int32_t DM_CAR = 2;
    static constexpr int32_t GUIDE_TASK = 3;
    static constexpr int32_t NOT_SUIT_STUDENT = 4;
    static constexpr int32_t START_SEND_STUDENT = 5;
    static constexpr int32_t CAR_ACCIDENT = 6;
    static constexpr int32_t STU_STAFF_NOTICE = 7;
    static constexpr int32_t GUIDE_TASK_FINGER = 8;
    static constexpr int32_t DRIVE_RANK = 9;
    static constexpr int32_t ANGLE = 10;
    static constexpr int32_t BLACK_MAN = 11;
    static constexpr int32_t PICKUP_MONEY = 12;
    static constexpr int32_t SIGN_IN = 13;
    static constexpr int32_t MAGNETO_KING = 14;
    static constexpr int32_t DROP_PIE = 15;
    static constexpr int32_t ORNAMENT_BATCHUSE = 16;
};
