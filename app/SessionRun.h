// A run as a session: the seed and start time it runs with (from the options, else from the header of
// the session it replays, else drawn when it records), the recording of --record, the check of a
// replay against its session's checksum stream and the checksums --checksum prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/ProgramOptions.h"
#include "engine/input/SessionRecorder.h"
#include "engine/input/StateSumCheck.h"
#include "engine/input/TouchScript.h"

namespace engine {
class Engine;
}

class SessionRun {
public:
    SessionRun(const ProgramOptions& opt, const engine::TouchScript& script);

    // Frames step by exactly 1/30 s on simulated clocks: headless, while recording, and when replaying a
    // recorded session (in a window too, paced in real time), so a session and its replay agree.
    bool fixedStep() const { return fixedStep_; }
    // The frames to run: --frames, else the replayed session's, else -1 (until quit).
    long long frames() const { return frames_; }

    // Seeds the random service and starts the simulated clock; starts recording (attach the touch
    // script's player first, so that the recorder sees its events).
    void Begin(engine::Engine& eng);
    // After each frame: notes, checks and prints the player-state checksum as asked.
    void AfterFrame();
    // After the run's quit: writes the recording and reports the check. The program's exit code: 0, 1
    // when the recording cannot be written, 3 when the replay left its session (a line says so).
    int End();

private:
    bool NeedsSum() const;

    const ProgramOptions& opt_;
    bool fixedStep_ = false;
    long long frames_ = -1;
    std::optional<uint32_t> seed_;
    std::optional<int64_t> startTime_;  // seconds since the epoch
    int64_t frame_ = 0;
    engine::SessionRecorder recorder_;
    std::optional<engine::StateSumCheck> check_;
    bool reportedDifference_ = false;
};
