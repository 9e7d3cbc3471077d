// The touch script's replay, one frame at a time; it allocates nothing once attached (typed text
// aside, which is copied into the text queue).
#include "engine/input/TouchScriptPlayer.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

// Turns a script's timed events into queued pointer, text and key input. Attach resets the
// position and registers PlayFrame as a hook on the engine's InputSources phase; each call
// advances the frame counter and passes the events now due to Deliver, which converts design
// coordinates to pixels. Detach removes the hook, and both Attach and the destructor go through
// it, so a player holds at most one hook and leaves none behind in a live engine.
void Deliver(const TouchEvent& e) {
    const glm::vec2 pixels = Screen::DesignToPixels(e.design);
    switch (e.action) {
        case TouchAction::Down:
            PointerInput::Queue(PointerAction::Down, pixels);
            break;
        case TouchAction::Move:
            PointerInput::Queue(PointerAction::Move, pixels);
            break;
        case TouchAction::Up:
            PointerInput::Queue(PointerAction::Up, pixels);
            break;
        case TouchAction::Tap:
            PointerInput::Tap(pixels);
            break;
        case TouchAction::Text:
            TextInput::QueueText(e.text);
            break;
        case TouchAction::Key:
            TextInput::QueueKey(e.key);
            break;
    }
}

}  // namespace

void TouchScriptPlayer::Attach(Engine& engine) {
    Detach();
    engine_ = &engine;
    frame_ = 0;
    next_ = 0;
    hookId_ = engine.AddPhaseHook(Engine::Phase::InputSources, [this] { PlayFrame(); });
}

void TouchScriptPlayer::Detach() {
    if (!engine_) return;
    // A player may outlive its engine. The hook is removed only while the remembered engine is
    // still the current instance; otherwise the pointer is just forgotten.
    if (Engine::HasInstance() && &Engine::Instance() == engine_) engine_->RemovePhaseHook(hookId_);
    engine_ = nullptr;
}

void TouchScriptPlayer::PlayFrame() {
    ++frame_;
    const std::vector<TouchEvent>& events = script_.events();
    // Stops at the first event that is not due yet, so events must be in frame order. With events
    // at frames 1, 1 and 3, the first call delivers two, the second none and the third one.
    for (; next_ < events.size() && events[next_].frame <= frame_; ++next_) Deliver(events[next_]);
}

}  // namespace engine
