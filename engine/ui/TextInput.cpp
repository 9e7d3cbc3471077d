// The typed-text queue and the events taken for the current frame.
#include "engine/ui/TextInput.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Buffers typed input in two lists held by one shared state. QueueText and QueueKey append to the
// queued list, and TakeFrame turns that list into the frame's events, which frameEvents() hands
// out. Input queued after TakeFrame waits for the next call, and events nobody read by then are
// dropped.
struct TextState {
    std::vector<TextInputEvent> queued;
    std::vector<TextInputEvent> frame;
};

TextState& State() {
    static TextState state;
    return state;
}

constexpr std::array<std::pair<std::string_view, TextKey>, 7> kKeyNames{{
    {"backspace", TextKey::Backspace},
    {"delete", TextKey::Delete},
    {"left", TextKey::Left},
    {"right", TextKey::Right},
    {"home", TextKey::Home},
    {"end", TextKey::End},
    {"enter", TextKey::Submit},
}};

}  // namespace

void TextInput::QueueText(std::string_view utf8) {
    if (!utf8.empty()) State().queued.push_back({std::string(utf8), TextKey::None});
}

void TextInput::QueueKey(TextKey key) {
    if (key != TextKey::None) State().queued.push_back({{}, key});
}

TextKey TextInput::KeyNamed(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames)
        if (keyName == name) return key;
    return TextKey::None;
}

void TextInput::TakeFrame() {
    TextState& s = State();
    // Clearing before the swap leaves the queue empty and gives it the old frame's storage to
    // reuse.
    s.frame.clear();
    s.frame.swap(s.queued);
}

// The returned list is the live one: the next TakeFrame or Clear changes it.
const std::vector<TextInputEvent>& TextInput::frameEvents() { return State().frame; }

void TextInput::Clear() {
    State().queued.clear();
    State().frame.clear();
}

}  // namespace engine
