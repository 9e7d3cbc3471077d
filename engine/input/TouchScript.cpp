// Reading touch scripts: each line is split on spaces and tabs and checked field by field, so that a
// mistyped script fails before a frame runs instead of replaying something else.
#include "engine/input/TouchScript.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/runtime/Screen.h"
#include "engine/text/PlainNumber.h"

namespace engine {

namespace {

constexpr size_t kFields = 4;
constexpr size_t kQuotedChars = 40;  // a field is quoted in a message up to this length

constexpr size_t kHeaderFields = 7;  // session seed N start UNIX frames N
constexpr size_t kSumFields = 3;     // FRAME sum HEX
constexpr size_t kMaxSumDigits = 16;
// The largest uint32_t, so the narrowing cast in ParseHeader cannot change a seed that passed.
constexpr long long kMaxSeed = 4'294'967'295;
constexpr long long kMaxStartTime = 253'402'300'799;  // 9999-12-31 23:59:59 UTC

// The fields are views into `line`, not copies: they live only as long as its text, and Rest
// depends on their position in it.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        // The last field may have no blank after it; find_first_of then answers npos and min turns
        // that into the line's end. In "12 tap" the second field starts at 3 and ends at 6.
        const size_t end = std::min(line.find_first_of(" \t", at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

std::string Quoted(std::string_view field) {
    if (field.size() <= kQuotedChars) return "'" + std::string(field) + "'";
    return "'" + std::string(field.substr(0, kQuotedChars)) + "...'";
}

std::optional<TouchAction> ActionNamed(std::string_view verb) {
    if (verb == "down") return TouchAction::Down;
    if (verb == "move") return TouchAction::Move;
    if (verb == "up") return TouchAction::Up;
    if (verb == "tap") return TouchAction::Tap;
    return std::nullopt;
}

// Only a '#' that is the first non-blank character starts a comment; in "5 text #1" it belongs to
// the typed text. A line that is not ignored has at least one field, so the parsers may read
// fields[0].
bool IsIgnored(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// What follows the verb on its line, blanks (and stray carriage returns) around it trimmed.
std::string_view Rest(std::string_view line, std::string_view verb) {
    // `verb` must be a view into `line`, since its offset comes from the difference of the two
    // pointers. For "12 text  hi there" the verb starts at 3 and has 4 characters, so the rest is
    // cut from 7 and trims to "hi there"; blanks inside the text survive, which joining the split
    // fields would lose.
    std::string_view rest = line.substr(static_cast<size_t>(verb.data() + verb.size() - line.data()));
    const size_t first = rest.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    rest.remove_prefix(first);
    return rest.substr(0, rest.find_last_not_of(" \t\r") + 1);
}

// A "text" or "key" line after its frame was read, or nothing with `why`.
std::optional<TouchEvent> ParseTyping(std::string_view line, const std::vector<std::string_view>& fields,
                                      TouchEvent e, std::string& why) {
    // Reading fields[1] relies on IsTypingLine having seen at least two fields.
    if (fields[1] == "text") {
        e.action = TouchAction::Text;
        e.text = std::string(Rest(line, fields[1]));
        if (e.text.empty()) why = "needs the characters to type, FRAME text CHARS";
        return e.text.empty() ? std::nullopt : std::optional<TouchEvent>(e);
    }
    e.action = TouchAction::Key;
    if (fields.size() != 3) {
        why = "needs 3 fields, FRAME key NAME; found " + std::to_string(fields.size());
        return std::nullopt;
    }
    e.key = TextInput::KeyNamed(fields[2]);
    if (e.key == TextKey::None) {
        why = "unknown key " + Quoted(fields[2]) + "; give backspace, delete, left, right, home, end or enter";
        return std::nullopt;
    }
    return e;
}

// One numeric field, `what` named in `why` when it is refused.
bool ParseField(std::string_view field, const char* what, long long min, long long max, long long& out,
                std::string& why) {
    if (PlainNumber::ParseWhole(field, min, max, out, why)) return true;
    // The parser leaves its reason in `why`; the right side reads it before the assignment, so the
    // message becomes the name, the quoted field, then the reason.
    why = std::string(what) + " " + Quoted(field) + " " + why;
    return false;
}

// The first word alone decides, so a header with a wrong word or count is reported as a bad header
// and not as a bad event.
bool IsHeaderLine(const std::vector<std::string_view>& fields) {
    return !fields.empty() && fields[0] == "session";
}
bool IsSumLine(const std::vector<std::string_view>& fields) {
    return fields.size() >= 2 && fields[1] == "sum";
}

std::optional<SessionHeader> ParseHeader(const std::vector<std::string_view>& fields, std::string& why) {
    if (fields.size() != kHeaderFields || fields[1] != "seed" || fields[3] != "start" ||
        fields[5] != "frames") {
        why = "a session header reads 'session seed N start UNIX frames N'";
        return std::nullopt;
    }
    long long seed = 0;
    long long start = 0;
    long long frames = 0;
    // The chain stops at the first refused field, so `why` describes that one and is not
    // overwritten by a later field.
    if (!ParseField(fields[2], "seed", 0, kMaxSeed, seed, why) ||
        !ParseField(fields[4], "start", 0, kMaxStartTime, start, why) ||
        !ParseField(fields[6], "frames", 1, TouchScript::kMaxFrame, frames, why)) {
        return std::nullopt;
    }
    return SessionHeader{static_cast<uint32_t>(seed), start, frames};
}

std::optional<StateSum> ParseSum(const std::vector<std::string_view>& fields, std::string& why) {
    if (fields.size() != kSumFields) {
        why = "a checksum reads 'FRAME sum HEX'";
        return std::nullopt;
    }
    long long frame = 0;
    if (!ParseField(fields[0], "frame", 1, TouchScript::kMaxFrame, frame, why)) return std::nullopt;
    const std::string_view hex = fields[2];
    uint64_t sum = 0;
    // from_chars stops at the first character that is no digit of base 16 and takes no 0x prefix:
    // "1f" gives 31, while "0x1f" stops after the 0 and fails the end check below. The length
    // limit also refuses 17 digits with leading zeros, whose value would still fit.
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), sum, 16);
    if (hex.empty() || hex.size() > kMaxSumDigits || ec != std::errc() || end != hex.data() + hex.size() ||
        !std::isxdigit(static_cast<unsigned char>(hex[0]))) {
        why = "checksum " + Quoted(hex) + " is not 1 to 16 hexadecimal digits";
        return std::nullopt;
    }
    return StateSum{frame, sum};
}

bool IsTypingLine(const std::vector<std::string_view>& fields) {
    return fields.size() >= 2 && (fields[1] == "text" || fields[1] == "key");
}

// A "text" or "key" line, or nothing with `why`.
std::optional<TouchEvent> ParseTypingLine(std::string_view line, const std::vector<std::string_view>& fields,
                                          std::string& why) {
    long long frame = 0;
    if (!ParseField(fields[0], "frame", 1, TouchScript::kMaxFrame, frame, why)) return std::nullopt;
    TouchEvent e;
    e.frame = frame;
    return ParseTyping(line, fields, std::move(e), why);
}

// The event of one line that is not ignored, or nothing with `why`.
std::optional<TouchEvent> ParseEvent(const std::vector<std::string_view>& fields, std::string& why) {
    if (fields.size() != kFields) {
        why = "needs 4 fields, FRAME down|move|up|tap X Y; found " + std::to_string(fields.size());
        return std::nullopt;
    }
    TouchEvent e;
    long long frame = 0;
    if (!PlainNumber::ParseWhole(fields[0], 1, TouchScript::kMaxFrame, frame, why)) {
        why = "frame " + Quoted(fields[0]) + " " + why;
        return std::nullopt;
    }
    e.frame = frame;
    const std::optional<TouchAction> action = ActionNamed(fields[1]);
    if (!action) {
        why = "unknown event " + Quoted(fields[1]) + "; give down, move, up, tap, text or key";
        return std::nullopt;
    }
    e.action = *action;
    double x = 0.0;
    double y = 0.0;
    if (!PlainNumber::ParseDecimal(fields[2], Screen::kDesignWidth, x, why)) {
        why = "x " + Quoted(fields[2]) + " " + why;
        return std::nullopt;
    }
    if (!PlainNumber::ParseDecimal(fields[3], Screen::kDesignHeight, y, why)) {
        why = "y " + Quoted(fields[3]) + " " + why;
        return std::nullopt;
    }
    // Narrowing to float happens once, after both fields were accepted as doubles;
    // AppendCoordinate writes a float's value as a double, so this cast gives the same float back.
    e.design = {static_cast<float>(x), static_cast<float>(y)};
    return e;
}

bool ReadFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
    // Checked first because on some platforms fopen opens a folder and only the read fails. With
    // `ec` the test does not throw, and for a missing path it is false, leaving fopen to give the
    // reason.
    if (std::filesystem::is_directory(path, ec)) {
        why = "is a folder, not a touch script";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    // Kept before fclose, which may change errno.
    const int readErrno = errno;
    std::fclose(f);
    if (failed) why = std::strerror(readErrno);
    return !failed;
}

// One line's frame checked against the last one; false with `why` when it goes backwards.
bool FrameInOrder(int64_t frame, int64_t& lastFrame, size_t& lastFrameLine, size_t lineNumber,
                  std::string& why) {
    // Equal frames pass, so several events can share a frame. A refused line leaves the last frame
    // as it was: after frames 10, 5, 7, both 5 and 7 are measured against 10 and name its line.
    if (frame < lastFrame) {
        why = "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
              " (line " + std::to_string(lastFrameLine) + "); frames may not go backwards";
        return false;
    }
    lastFrame = frame;
    lastFrameLine = lineNumber;
    return true;
}

}  // namespace

std::optional<TouchScript> TouchScript::Parse(std::string_view text, const std::string& name,
                                              std::vector<std::string>& errors) {
    TouchScript script;
    size_t bad = 0;
    size_t lineNumber = 0;
    // The lowest frame a line may have, so the first entry cannot be out of order and the line
    // number 0 below is never quoted.
    int64_t lastFrame = 1;
    size_t lastFrameLine = 0;
    bool sawEntry = false;  // an event or a checksum: the header may no longer come
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        // Steps over the newline; for a last line without one, `end` is the text's size and this
        // passes it, which ends the loop.
        at = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);  // a script saved with CRLF line ends
        if (IsIgnored(line)) continue;
        const std::vector<std::string_view> fields = SplitFields(line);
        std::string why;
        bool good = false;
        if (IsHeaderLine(fields)) {
            if (script.header_ || sawEntry) {
                why = "the session header comes once, before the first event";
            } else if (std::optional<SessionHeader> h = ParseHeader(fields, why)) {
                script.header_ = *h;
                good = true;
            }
        } else if (IsSumLine(fields)) {
            std::optional<StateSum> sum = ParseSum(fields, why);
            if (sum && FrameInOrder(sum->frame, lastFrame, lastFrameLine, lineNumber, why)) {
                script.sums_.push_back(*sum);
                good = true;
            }
            // Set for a bad line too: a header after it is still out of place.
            sawEntry = true;
        } else {
            std::optional<TouchEvent> e =
                IsTypingLine(fields) ? ParseTypingLine(line, fields, why) : ParseEvent(fields, why);
            if (e && FrameInOrder(e->frame, lastFrame, lastFrameLine, lineNumber, why)) {
                script.events_.push_back(*e);
                good = true;
            }
            sawEntry = true;
        }
        // `bad` grows for every bad line, but only the first 20 add a message: 25 bad lines give
        // 20 messages and then "5 more bad lines not shown".
        if (!good && ++bad <= kMaxReported)
            errors.push_back(name + ":" + std::to_string(lineNumber) + ": " + why);
    }
    if (bad > kMaxReported) {
        errors.push_back(name + ": " + std::to_string(bad - kMaxReported) + " more bad lines not shown");
    }
    if (bad > 0) return std::nullopt;
    return script;
}

namespace {

// The inverse of ActionNamed, with the text and key verbs added; a verb changed here must change
// in the parsing too, or Write's output no longer reads back.
const char* VerbOf(TouchAction action) {
    switch (action) {
        case TouchAction::Down:
            return "down";
        case TouchAction::Move:
            return "move";
        case TouchAction::Up:
            return "up";
        case TouchAction::Text:
            return "text";
        case TouchAction::Key:
            return "key";
        case TouchAction::Tap:
            break;
    }
    return "tap";
}

const char* KeyName(TextKey key) {
    switch (key) {
        case TextKey::Backspace: return "backspace";
        case TextKey::Delete: return "delete";
        case TextKey::Left: return "left";
        case TextKey::Right: return "right";
        case TextKey::Home: return "home";
        case TextKey::End: return "end";
        case TextKey::Submit: return "enter";
        case TextKey::None: break;
    }
    return "none";
}

// The shortest plain decimal of the float's exact value as a double (no exponent, no sign: the values
// are on screen); read as a double it gives that double, and so the float, back. The float's own
// shortest text can read back one step off through the double.
void AppendCoordinate(std::string& out, float value) {
    // Fixed notation grows with the magnitude: the largest float has 39 digits before the point,
    // so the buffer has ample room.
    char buf[400];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::fixed);
    out.append(buf, ec == std::errc() ? end : buf);
}

}  // namespace

// Both lists must already be in frame order: the merge only compares their heads, and Parse
// refuses frames that go backwards.
std::string TouchScript::Write(const SessionHeader& header, const std::vector<TouchEvent>& events,
                               const std::vector<StateSum>& sums) {
    std::string out = "session seed " + std::to_string(header.seed) + " start " +
                      std::to_string(header.startTime) + " frames " + std::to_string(header.frames) + "\n";
    size_t e = 0;
    size_t s = 0;
    while (e < events.size() || s < sums.size()) {
        // The size test on `s` comes before sums[s] is read. On equal frames the event goes first,
        // as the sum belongs to the frame's end: events at 3 and 5 with sums at 3 and 4 come out
        // as event 3, sum 3, sum 4, event 5.
        if (e < events.size() && (s >= sums.size() || events[e].frame <= sums[s].frame)) {
            const TouchEvent& ev = events[e++];
            out += std::to_string(ev.frame) + " " + VerbOf(ev.action) + " ";
            if (ev.action == TouchAction::Text) {
                out += ev.text;
            } else if (ev.action == TouchAction::Key) {
                out += KeyName(ev.key);
            } else {
                AppendCoordinate(out, ev.design.x);
                out += ' ';
                AppendCoordinate(out, ev.design.y);
            }
            out += '\n';
        } else {
            // Sixteen digits and the closing null take 17 of the 24 characters. Zero padding gives
            // 255 as 00000000000000ff, within ParseSum's limit.
            char hex[24];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sums[s].sum));
            out += std::to_string(sums[s++].frame) + " sum " + hex + "\n";
        }
    }
    return out;
}

std::optional<TouchScript> TouchScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    std::string why;
    if (!ReadFile(path, text, why)) {
        errors.push_back(path + ": cannot be read: " + why);
        return std::nullopt;
    }
    // The path serves as the name, so a bad line is reported as PATH:LINE.
    return Parse(text, path, errors);
}

}  // namespace engine
