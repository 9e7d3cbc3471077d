// Replays a touch script: in each frame's InputSources phase it queues that frame's events to
// PointerInput, converted from the design screen to screen pixels, so the event system takes them in
// the same frame, by the same path as a window's mouse. Frame 1 is the first frame stepped after Attach.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/input/TouchScript.h"

namespace engine {

class Engine;

class TouchScriptPlayer {
public:
    explicit TouchScriptPlayer(TouchScript script) : script_(std::move(script)) {}
    ~TouchScriptPlayer() { Detach(); }
    TouchScriptPlayer(const TouchScriptPlayer&) = delete;
    TouchScriptPlayer& operator=(const TouchScriptPlayer&) = delete;

    // Starts the replay from frame 1 with the next frame of `engine`; a player attached again restarts.
    void Attach(Engine& engine);
    void Detach();

    // The frames stepped since Attach, and whether every event has been queued.
    int64_t frame() const { return frame_; }
    bool finished() const { return next_ >= script_.events().size(); }

private:
    void PlayFrame();

    TouchScript script_;
    Engine* engine_ = nullptr;
    int hookId_ = 0;
    int64_t frame_ = 0;
    size_t next_ = 0;  // the first event not yet queued
};

}  // namespace engine
