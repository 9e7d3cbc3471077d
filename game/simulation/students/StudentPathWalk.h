// The walk along a path that two student states share: one step a frame toward the current point.
#pragma once

#include <cstdint>

#include "engine/core/Transform.h"
#include "simulation/students/Student.h"

class StudentPathWalk {
public:
    static constexpr float ARRIVE_DISTANCE = 0.01f;
    // Advances past a reached point and moves toward the current one; false once the walk is over (no
    // path, or every point passed).
    static bool Step(engine::Transform& t, PathPoints points, int32_t& index, float step);
};
