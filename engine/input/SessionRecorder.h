// Records a played session as a touch script with its header and checksum stream. In each frame's
// InputSources phase, after the sources attached before it (the window's mouse, a replayed script), it
// normalises the frame's queued pointer events to what a script line can say (the primary pointer, a
// point of the design screen as written and read back) and keeps them: the session itself sees exactly
// what its replay will see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/TouchScript.h"

namespace engine {

class Engine;

class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder() { Detach(); }
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Starts recording with the next frame of `engine` (frame 1), from nothing.
    void Attach(Engine& engine);
    void Detach();

    // The player-state checksum at the end of the current frame; kept only where it changes.
    void NoteSum(uint64_t sum);

    int64_t frame() const { return frame_; }
    const std::vector<TouchEvent>& events() const { return events_; }
    const std::vector<StateSum>& sums() const { return sums_; }

    // The session file's text: the header (with the frames recorded so far), events and sums.
    std::string Text(uint32_t seed, int64_t startTime) const;
    // Writes Text to `path` whole (a temporary file renamed over it); false with `why` when it cannot.
    bool Save(const std::string& path, uint32_t seed, int64_t startTime, std::string& why) const;

private:
    void RecordFrame();

    Engine* engine_ = nullptr;
    int hookId_ = 0;
    int64_t frame_ = 0;
    std::vector<TouchEvent> events_;
    std::vector<StateSum> sums_;
};

}  // namespace engine
