// A row of the car-life table: one phase of the road lesson's script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct CarLifeCfg {
    int32_t Phase = 0;
    int32_t FailedExits = 0;
    int32_t DropPointNo = 0;
    int32_t AccidentWeight = 0;
    std::vector<std::string> AttachEffects;
    std::vector<int32_t> AttachTheatreID;
    int32_t StartEndExits = 0;  // 1: the phase has "_start" and "_end" states
    std::string StartSound;
    std::string StaySound;
    std::string EndSound;
    std::string EndFloorTween;
    std::string EndFloorPoint;
};
ENGINE_FIELDS(CarLifeCfg, Phase, FailedExits, DropPointNo, AccidentWeight, AttachEffects, AttachTheatreID,
              StartEndExits, StartSound, StaySound, EndSound, EndFloorTween, EndFloorPoint)
