// One frame of a student's walk along a path.
#include "simulation/students/StudentPathWalk.h"

#include <glm/glm.hpp>

// Moves a transform along a path by at most one step per call, while the caller keeps the index
// between frames and starts it at 0 for a new path.
bool StudentPathWalk::Step(engine::Transform& t, PathPoints points, int32_t& index, float step) {
    if (points == nullptr || points->empty() || index < 0 || static_cast<size_t>(index) >= points->size()) return false;
    const glm::vec3 current = t.position();
    if (glm::distance(current, (*points)[static_cast<size_t>(index)]) <= ARRIVE_DISTANCE) {
        ++index;
        if (static_cast<size_t>(index) >= points->size()) return true;  // over, seen next frame
    }
    const glm::vec3 target = (*points)[static_cast<size_t>(index)];
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // Landing on a target within reach prevents overshoot and a division by zero: 1.2 away with
    // step 0.5 leaves 0.7, then 0.2, then 0.
    t.SetPosition(distance <= step ? target : current + delta / distance * step);
    return true;
}
