// One staff type of the player's record: its level (0 = not hired), cool-downs, the accident a teacher
// is in (kept across launches) and the repairman's charges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/serial/Fields.h"

struct StaffProperty {
    int32_t Type = 0;  // a StaffType value
    int32_t Level = 0;
    int64_t RestTime = 0;
    int64_t LevelUpTime = 0;  // Unix time at which the running level-up cool-down ends
    int32_t RedState = 0;     // 1: the staff row shows its red badge, 2: seen
    std::optional<std::string> FailedAnim;
    int32_t FailedPhase = -1;  // -1: no accident
    int32_t TheatreId = 0;
    int32_t DriveCarId = 0;
    int32_t RepairCount = 0;
    int64_t RepairManRecoverTime = 0;  // Unix time at which the charges are full again
};
ENGINE_FIELDS(StaffProperty, Type, Level, RestTime, LevelUpTime, RedState, FailedAnim, FailedPhase, TheatreId,
              DriveCarId, RepairCount, RepairManRecoverTime)
