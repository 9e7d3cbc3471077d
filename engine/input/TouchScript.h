// A touch script: the pointer events of a played session, one a line ("FRAME down|move|up|tap X Y"),
// each with the frame it is delivered in (1-based) and its point on the 750 x 1334 design screen
// (from the upper-left corner); typed text is "FRAME text CHARS" (the rest of the line) and an editing
// key "FRAME key backspace|delete|left|right|home|end|enter". Blank lines and lines starting with '#'
// are ignored. A recorded session adds a header before its events ("session seed N start UNIX frames
// N") and its stream of player-state checksums ("FRAME sum HEX", written where the sum changes), so that
// a replay finds where it differs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/TextInput.h"

namespace engine {

enum class TouchAction { Down, Move, Up, Tap, Text, Key };  // a tap is a down and an up at one point

struct TouchEvent {
    int64_t frame = 1;
    TouchAction action = TouchAction::Tap;
    glm::vec2 design{0.0f};
    std::string text;             // Text only
    TextKey key = TextKey::None;  // Key only
    bool operator==(const TouchEvent&) const = default;
};

// What a recorded session ran with: its random seed, its device clock's start (seconds since the
// epoch) and the frames it ran.
struct SessionHeader {
    uint32_t seed = 0;
    int64_t startTime = 0;
    int64_t frames = 0;
    bool operator==(const SessionHeader&) const = default;
};

// The player-state checksum at the end of `frame`; it holds until the next one in the stream.
struct StateSum {
    int64_t frame = 1;
    uint64_t sum = 0;
    bool operator==(const StateSum&) const = default;
};

class TouchScript {
public:
    static constexpr long long kMaxFrame = 100'000'000;
    // Bad lines reported at most; a file that is not a script at all would otherwise flood the terminal.
    static constexpr size_t kMaxReported = 20;

    // The events of `text`, in file order, or nothing with `errors` holding one line per bad line,
    // "NAME:LINE: what is wrong". Frames may not go backwards.
    static std::optional<TouchScript> Parse(std::string_view text, const std::string& name,
                                            std::vector<std::string>& errors);
    // Parse of the file at `path`; a file that cannot be read is one error, "PATH: why".
    static std::optional<TouchScript> Load(const std::string& path, std::vector<std::string>& errors);

    const std::vector<TouchEvent>& events() const { return events_; }
    const std::optional<SessionHeader>& header() const { return header_; }
    const std::vector<StateSum>& sums() const { return sums_; }

    // The text of a session: `header`, then the events and sums merged by frame (a frame's events
    // before its sum), in the form Parse reads back to exactly the same values (a coordinate is the
    // shortest plain decimal of its value as a double, which Parse reads as that double).
    static std::string Write(const SessionHeader& header, const std::vector<TouchEvent>& events,
                             const std::vector<StateSum>& sums);

private:
    std::vector<TouchEvent> events_;
    std::optional<SessionHeader> header_;
    std::vector<StateSum> sums_;
};

}  // namespace engine
