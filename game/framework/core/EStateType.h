// The types of character states: students 10000-10006, teachers 20000-20002, centre staff 20003-20004.
#pragma once

#include <cstdint>

// Gives each state a fixed number in a block for its kind of character, so a raw 10003 can't be
// mistaken for 20001.
enum class EStateType : int32_t {
    None = 0,
    STD_BORN = 10000,
    STD_NOT_SUIT_OUT_SCHOOL = 10001,
    STD_SUBJECT_1_BEFORE = 10002,
    STD_SUBJECT_1 = 10003,
    STD_SUBJECT_23_BEFORE = 10004,
    STD_SUBJECT_23 = 10005,
    STD_OUT_SCHOOL = 10006,
    TCHR_IDLE = 20000,
    TCHR_MOVE_2_CAR = 20001,
    TCHR_TEACHING = 20002,
    STAFF_WORK = 20003,
    STAFF_REST = 20004,
};
