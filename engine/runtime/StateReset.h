// Process-wide state back to how a fresh process starts: every reset a higher layer added, then the
// engine's own static services. Tests that share one process call it between tests.
#pragma once

namespace engine {

class StateReset {
public:
    using ResetFn = void (*)();

    // Adds a reset run before the engine's own, the latest added first (so a state made later, which
    // may lean on an earlier one, goes first). The same function is kept once. Answers true, so that a
    // file can add its reset from a static initialiser.
    static bool Add(ResetFn reset);
    // Needs no engine alive; runs with none.
    static void ResetAll();
};

}  // namespace engine
