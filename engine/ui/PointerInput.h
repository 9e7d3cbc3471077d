// Pointer input as it arrives: the window (mouse as touch) or a test queues pointer events; the event
// system takes them in the engine's Input phase. It also keeps the raw state of the primary pointer for
// code that reads it directly (pressed, pressed or released this frame, position).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class PointerAction { Down, Move, Up };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    int pointerId = 0;
    glm::vec2 position{0.0f};  // pixels from the lower-left corner
};

class PointerInput {
public:
    static void Queue(const PointerEvent& e);
    static void Queue(PointerAction action, glm::vec2 position, int pointerId = 0) { Queue({action, pointerId, position}); }
    // A press and release at one point, delivered in the same frame.
    static void Tap(glm::vec2 position, int pointerId = 0);

    // Moves the queued events into `out` (cleared first; both keep their storage) and updates the raw
    // state for this frame. The event system calls it once a frame.
    static void TakeFrame(std::vector<PointerEvent>& out);
    // The events queued for the coming frame, in order: a recorder normalises them before they are taken.
    static std::vector<PointerEvent>& Queued();
    // Drops everything queued (a new engine, or input switched off).
    static void Clear();

    // The primary pointer (id 0): held now, pressed or released during the last taken frame.
    static bool primaryHeld();
    static bool primaryPressedThisFrame();
    static bool primaryReleasedThisFrame();
    static glm::vec2 primaryPosition();
};

}  // namespace engine
