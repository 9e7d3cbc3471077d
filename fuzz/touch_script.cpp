// Fuzzes the touch script reader. The input is a script file. A script read whole holds only events on
// the design screen in frame order, and written back out it reads as the same events (as a session
// with its header and checksums: exactly the same); a script refused is refused with at least one
// line, each naming the file.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/input/TouchScript.h"

using namespace fuzzsupport;
using engine::TouchAction;
using engine::TouchEvent;
using engine::TouchScript;

namespace {

const char* Verb(TouchAction action) {
    switch (action) {
        case TouchAction::Down:
            return "down";
        case TouchAction::Move:
            return "move";
        case TouchAction::Up:
            return "up";
        case TouchAction::Tap:
            return "tap";
        case TouchAction::Text:
            return "text";
        case TouchAction::Key:
            return "key";
    }
    return "?";
}

const char* KeyName(engine::TextKey key) {
    for (const char* name : {"backspace", "delete", "left", "right", "home", "end", "enter"})
        if (engine::TextInput::KeyNamed(name) == key) return name;
    return "?";
}

// Fixed notation, never an exponent, which a script may not hold.
std::string Fixed(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    Require(ec == std::errc(), "a coordinate does not fit its text");
    return std::string(buf, end);
}

std::string Written(const std::vector<TouchEvent>& events) {
    std::string text;
    for (const TouchEvent& e : events) {
        text += std::to_string(e.frame) + " " + Verb(e.action) + " ";
        if (e.action == TouchAction::Text) {
            text += e.text + "\n";
        } else if (e.action == TouchAction::Key) {
            text += std::string(KeyName(e.key)) + "\n";
        } else {
            text += Fixed(e.design.x) + " " + Fixed(e.design.y) + "\n";
        }
    }
    return text;
}

void CheckEvents(const std::vector<TouchEvent>& events) {
    int64_t last = 1;
    for (const TouchEvent& e : events) {
        Require(e.frame >= last && e.frame <= TouchScript::kMaxFrame,
                "an event's frame is out of order or range");
        Require(e.design.x >= 0.0f && e.design.x <= 750.0f, "an event's x is off the design screen");
        Require(e.design.y >= 0.0f && e.design.y <= 1334.0f, "an event's y is off the design screen");
        last = e.frame;
    }
}

void CheckReadsBack(const std::vector<TouchEvent>& events) {
    std::vector<std::string> errors;
    const std::optional<TouchScript> again = TouchScript::Parse(Written(events), "again", errors);
    if (!again) RequireSame("a written script read back", Written(events), errors.front());
    Require(again->events().size() == events.size(), "a written script reads back with other events");
    for (size_t i = 0; i < events.size(); ++i) {
        const TouchEvent& a = events[i];
        const TouchEvent& b = again->events()[i];
        // The text is the float's shortest fixed form, read back through a double: at most a step apart.
        const bool same = a.frame == b.frame && a.action == b.action && a.text == b.text && a.key == b.key &&
                          std::abs(a.design.x - b.design.x) <= 1e-4f &&
                          std::abs(a.design.y - b.design.y) <= 1e-4f;
        if (!same) RequireSame("a written event read back", Written({a}), Written({b}));
    }
}

// A session written out reads back as exactly the same header, events and checksums.
void CheckSessionReadsBack(const TouchScript& script) {
    const engine::SessionHeader header = script.header().value_or(engine::SessionHeader{1, 0, 1});
    const std::string text = TouchScript::Write(header, script.events(), script.sums());
    std::vector<std::string> errors;
    const std::optional<TouchScript> again = TouchScript::Parse(text, "session", errors);
    if (!again) RequireSame("a written session read back", text, errors.front());
    Require(again->header() == header, "a written session reads back with another header");
    Require(again->events() == script.events(), "a written session reads back with other events");
    Require(again->sums() == script.sums(), "a written session reads back with other checksums");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (QuietLog(), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const std::optional<TouchScript> script = TouchScript::Parse(text, "input", errors);
    if (!script) {
        Require(!errors.empty(), "a refused script says nothing");
        Require(errors.size() <= TouchScript::kMaxReported + 1, "a refused script floods the report");
        for (const std::string& e : errors)
            Require(e.starts_with("input:"), "a report does not name the file");
        return 0;
    }
    Require(errors.empty(), "a script read whole reports a bad line");
    CheckEvents(script->events());
    CheckReadsBack(script->events());
    CheckSessionReadsBack(*script);
    return 0;
}
