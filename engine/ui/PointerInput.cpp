// The pointer event queue and the primary pointer's raw state.
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {

// Events wait in one shared queue until TakeFrame hands them over as a batch and works out the
// state of pointer 0 from them. The primary getters report that state, which stays the same until
// the next TakeFrame.
struct InputState {
    std::vector<PointerEvent> queued;
    bool held = false;
    bool pressed = false;
    bool released = false;
    glm::vec2 position{0.0f};
};

InputState& State() {
    static InputState state;
    return state;
}

}  // namespace

void PointerInput::Queue(const PointerEvent& e) { State().queued.push_back(e); }

void PointerInput::Tap(glm::vec2 position, int pointerId) {
    Queue(PointerAction::Down, position, pointerId);
    Queue(PointerAction::Up, position, pointerId);
}

void PointerInput::TakeFrame(std::vector<PointerEvent>& out) {
    InputState& s = State();
    out.clear();
    // Swapping empties the queue without copying and leaves it the caller's old buffer to reuse.
    out.swap(s.queued);
    // Pressed and released describe one batch only; held carries over, since a press can last for
    // many.
    s.pressed = s.released = false;
    for (const PointerEvent& e : out) {
        if (e.pointerId != 0) continue;
        s.position = e.position;
        if (e.action == PointerAction::Down) s.held = s.pressed = true;
        // A Tap taken in one batch leaves pressed and released both true and held false.
        if (e.action == PointerAction::Up) {
            s.held = false;
            s.released = true;
        }
    }
}

std::vector<PointerEvent>& PointerInput::Queued() { return State().queued; }

// Drops waiting events only; the primary pointer's state is kept.
void PointerInput::Clear() { State().queued.clear(); }

bool PointerInput::primaryHeld() { return State().held; }
bool PointerInput::primaryPressedThisFrame() { return State().pressed; }
bool PointerInput::primaryReleasedThisFrame() { return State().released; }
glm::vec2 PointerInput::primaryPosition() { return State().position; }

}  // namespace engine
