// Typed text as it arrives: the window's text and editing keys, or a touch script's or a test's lines,
// are queued here; the event system takes them in the engine's Input phase, and the focused input
// field reads that frame's events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextKey { None, Backspace, Delete, Left, Right, Home, End, Submit };

struct TextInputEvent {
    std::string text;          // UTF-8; empty for a key
    TextKey key = TextKey::None;
};

class TextInput {
public:
    static void QueueText(std::string_view utf8);
    static void QueueKey(TextKey key);
    // The key of a script's name ("backspace", "delete", "left", "right", "home", "end", "enter"), or None.
    static TextKey KeyNamed(std::string_view name);

    // Moves the queued events into this frame's list (the event system calls it once a frame).
    static void TakeFrame();
    static const std::vector<TextInputEvent>& frameEvents();
    // Drops everything queued and taken (a new engine, or a test starting).
    static void Clear();
};

}  // namespace engine
