// The kinds of task type: which values a task can have, and which of them test the player's state
// instead of comparing a count.
#pragma once

#include <cstdint>

class TaskTypes {
public:
    static constexpr bool IsValid(int32_t type) { return type >= 1 && type <= 25; }
    // Staff, Ornament, Car, Store and UseOrnament; a state task shows 1 of 1 once it passes.
    static constexpr bool IsState(int32_t type) {
        return type == 5 || type == 6 || type == 7 || type == 10 || type == 11;
    }
    // The target the progress shows: 1 for a state type, the parameter for a counted one.
    static constexpr int64_t Target(int32_t type, int64_t parameter) { return IsState(type) ? 1 : parameter; }
};
