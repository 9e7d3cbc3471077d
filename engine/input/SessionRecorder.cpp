// The session recorder: each frame's pointer events made exact as a script, and the file written whole.
#include "engine/input/SessionRecorder.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/store/Files.h"
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {

constexpr size_t kReservedEvents = 4096;  // a few minutes of play without growing

TouchAction ActionOf(PointerAction action) {
    switch (action) {
        case PointerAction::Down:
            return TouchAction::Down;
        case PointerAction::Up:
            return TouchAction::Up;
        case PointerAction::Move:
            break;
    }
    return TouchAction::Move;
}

// The point as a script line carries it, on the design screen (a drag may leave the window); `pixels`
// becomes the point the replay will deliver (the way back from design units need not land on it).
glm::vec2 AsScriptPoint(glm::vec2& pixels) {
    const glm::vec2 design = Screen::PixelsToDesign(pixels);
    const glm::vec2 kept{std::clamp(design.x, 0.0f, float{Screen::kDesignWidth}),
                         std::clamp(design.y, 0.0f, float{Screen::kDesignHeight})};
    pixels = Screen::DesignToPixels(kept);
    return kept;
}

}  // namespace

void SessionRecorder::Attach(Engine& engine) {
    Detach();
    engine_ = &engine;
    frame_ = 0;
    events_.clear();
    events_.reserve(kReservedEvents);
    sums_.clear();
    sums_.reserve(kReservedEvents);
    hookId_ = engine.AddPhaseHook(Engine::Phase::InputSources, [this] { RecordFrame(); });
}

void SessionRecorder::Detach() {
    if (!engine_) return;
    if (Engine::HasInstance() && &Engine::Instance() == engine_) engine_->RemovePhaseHook(hookId_);
    engine_ = nullptr;
}

// Only the primary pointer can be written (a line has no pointer id): other pointers are dropped from
// the frame, so the session does not act on what its replay would not have.
void SessionRecorder::RecordFrame() {
    ++frame_;
    std::vector<PointerEvent>& queued = PointerInput::Queued();
    std::erase_if(queued, [](const PointerEvent& e) { return e.pointerId != 0; });
    for (PointerEvent& e : queued) events_.push_back({frame_, ActionOf(e.action), AsScriptPoint(e.position)});
}

void SessionRecorder::NoteSum(uint64_t sum) {
    if (frame_ < 1 || (!sums_.empty() && sums_.back().sum == sum)) return;
    sums_.push_back({frame_, sum});
}

std::string SessionRecorder::Text(uint32_t seed, int64_t startTime) const {
    return TouchScript::Write({seed, startTime, frame_}, events_, sums_);
}

bool SessionRecorder::Save(const std::string& path, uint32_t seed, int64_t startTime,
                           std::string& why) const {
    return files::WriteFileAtomic(path, Text(seed, startTime), &why);
}

}  // namespace engine
