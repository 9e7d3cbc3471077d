// Reading touch scripts: each line is split on spaces and tabs and checked field by field, so that a
// mistyped script fails before a frame runs instead of replaying something else.
#include "engine/input/TouchScript.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/runtime/Screen.h"
#include "engine/text/PlainNumber.h"

namespace engine {

namespace {

constexpr size_t kFields = 4;
constexpr size_t kQuotedChars = 40;  // a field is quoted in a message up to this length

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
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

bool IsIgnored(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// What follows the verb on its line, blanks (and stray carriage returns) around it trimmed.
std::string_view Rest(std::string_view line, std::string_view verb) {
    std::string_view rest = line.substr(static_cast<size_t>(verb.data() + verb.size() - line.data()));
    const size_t first = rest.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    rest.remove_prefix(first);
    return rest.substr(0, rest.find_last_not_of(" \t\r") + 1);
}

// A "text" or "key" line after its frame was read, or nothing with `why`.
std::optional<TouchEvent> ParseTyping(std::string_view line, const std::vector<std::string_view>& fields,
                                      TouchEvent e, std::string& why) {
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

// The event of one line that is not ignored, or nothing with `why`.
std::optional<TouchEvent> ParseLine(std::string_view line, std::string& why) {
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() >= 2 && (fields[1] == "text" || fields[1] == "key")) {
        long long frame = 0;
        if (!PlainNumber::ParseWhole(fields[0], 1, TouchScript::kMaxFrame, frame, why)) {
            why = "frame " + Quoted(fields[0]) + " " + why;
            return std::nullopt;
        }
        TouchEvent e;
        e.frame = frame;
        return ParseTyping(line, fields, std::move(e), why);
    }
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
    e.design = {static_cast<float>(x), static_cast<float>(y)};
    return e;
}

bool ReadFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code ec;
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
    const int readErrno = errno;
    std::fclose(f);
    if (failed) why = std::strerror(readErrno);
    return !failed;
}

}  // namespace

std::optional<TouchScript> TouchScript::Parse(std::string_view text, const std::string& name,
                                              std::vector<std::string>& errors) {
    TouchScript script;
    size_t bad = 0;
    size_t lineNumber = 0;
    int64_t lastFrame = 1;
    size_t lastFrameLine = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);  // a script saved with CRLF line ends
        if (IsIgnored(line)) continue;
        std::string why;
        std::optional<TouchEvent> e = ParseLine(line, why);
        if (e && e->frame < lastFrame) {
            why = "frame " + std::to_string(e->frame) + " comes after frame " + std::to_string(lastFrame) +
                  " (line " + std::to_string(lastFrameLine) + "); frames may not go backwards";
            e.reset();
        }
        if (!e) {
            if (++bad <= kMaxReported) errors.push_back(name + ":" + std::to_string(lineNumber) + ": " + why);
            continue;
        }
        lastFrame = e->frame;
        lastFrameLine = lineNumber;
        script.events_.push_back(*e);
    }
    if (bad > kMaxReported) {
        errors.push_back(name + ": " + std::to_string(bad - kMaxReported) + " more bad lines not shown");
    }
    if (bad > 0) return std::nullopt;
    return script;
}

std::optional<TouchScript> TouchScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::string text;
    std::string why;
    if (!ReadFile(path, text, why)) {
        errors.push_back(path + ": cannot be read: " + why);
        return std::nullopt;
    }
    return Parse(text, path, errors);
}

}  // namespace engine
