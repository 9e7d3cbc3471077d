// The session side of a run: what it starts with, what it records and what it compares.
#include "app/SessionRun.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <random>

#include "app/PlayerStateSum.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SeededRandom.h"

// Settles the seed, start time and frame count once, then carries them through the run. Begin
// installs them in the engine, AfterFrame counts frames and hashes the player state when a
// recording, a check or a printout wants it, and End turns the outcome into messages and an exit
// code. Call them in that order, with AfterFrame once per stepped frame. The options are held by
// reference and must outlive this object.
SessionRun::SessionRun(const ProgramOptions& opt, const engine::TouchScript& script) : opt_(opt) {
    const std::optional<engine::SessionHeader>& header = script.header();
    fixedStep_ = opt.headless || opt.record || header;
    // With --frames 100 and a session of 900 frames, 100 are run.
    frames_ = opt.frames >= 0 ? opt.frames : (header ? header->frames : -1);
    seed_ = opt.seed;
    if (!seed_ && header) seed_ = header->seed;
    // A recording has to store its seed and start time, so both are drawn if still unset; End
    // dereferences them on that ground.
    if (!seed_ && opt.record) seed_ = std::random_device{}();
    if (opt.startTime) startTime_ = *opt.startTime;
    if (!startTime_ && header) startTime_ = header->startTime;
    // Cut to whole seconds, the unit that is saved; Begin multiplies by 1000 again, so the clock
    // starts at exactly the recorded second.
    if (!startTime_ && opt.record) startTime_ = engine::SystemClock().UnixMillis() / 1000;
    if (header && !script.sums().empty()) check_.emplace(script.sums(), header->frames);
}

void SessionRun::Begin(engine::Engine& eng) {
    if (seed_) eng.SetRandom(std::make_unique<engine::SeededRandom>(*seed_));
    if (startTime_) eng.SetClock(std::make_unique<engine::SimulatedClock>(*startTime_ * 1000));
    if (opt_.record) recorder_.Attach(eng);
}

bool SessionRun::NeedsSum() const {
    // The test for above 0 also keeps the remainder from dividing by zero. AfterFrame has already
    // counted the frame, so --checksum 30 prints at 30, 60, 90.
    return opt_.record || check_ || (opt_.checksumEvery > 0 && frame_ % opt_.checksumEvery == 0);
}

void SessionRun::AfterFrame() {
    ++frame_;
    if (!NeedsSum()) return;
    const uint64_t sum = PlayerStateSum::Now();
    if (opt_.record) recorder_.NoteSum(sum);
    // Note comes before the flag in the condition, so every frame is still checked after a
    // difference, while the message is printed once.
    if (check_ && !check_->Note(frame_, sum) && !reportedDifference_) {
        reportedDifference_ = true;
        const engine::StateSumCheck::Difference& d = *check_->firstDifference();
        std::fprintf(stderr,
                     "drivingschool: %s: the state first differs at frame %" PRId64
                     " (recorded sum %016" PRIx64 ", replayed %016" PRIx64
                     "); the session no longer replays\n",
                     opt_.input->c_str(), d.frame, d.recorded, d.replayed);
    }
    if (opt_.checksumEvery > 0 && frame_ % opt_.checksumEvery == 0) {
        std::printf("drivingschool: checksum %" PRId64 " %016" PRIx64 "\n", frame_, sum);
    }
}

int SessionRun::End() {
    // A recording that cannot be written returns 1 below, even when the replay also differed.
    const int code = reportedDifference_ ? 3 : 0;
    if (check_ && code == 0) {
        std::printf("drivingschool: %s: %" PRId64 " frames replayed, the state matches the session\n",
                    opt_.input->c_str(), frame_);
    }
    if (!opt_.record) return code;
    // A stop signal before the first frame can lead here.
    if (recorder_.frame() < 1) {
        std::fprintf(stderr, "drivingschool: no frame ran, so %s is not written\n", opt_.record->c_str());
        return 1;
    }
    std::string why;
    if (!recorder_.Save(*opt_.record, *seed_, *startTime_, why)) {
        std::fprintf(stderr, "drivingschool: cannot write the session %s: %s\n", opt_.record->c_str(),
                     why.c_str());
        return 1;
    }
    std::printf("drivingschool: session of %" PRId64 " frames recorded to %s (seed %u, start %" PRId64 ")\n",
                recorder_.frame(), opt_.record->c_str(), *seed_, *startTime_);
    return code;
}
