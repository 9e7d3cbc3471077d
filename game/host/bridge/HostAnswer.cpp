// Bounded, no-throw reading of the host's answers.
#include "host/bridge/HostAnswer.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/log/Log.h"

namespace {

// Deepest bracket nesting of `text`, counted outside strings; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Tracks strings as well as brackets, so that brackets inside a text do not count:
    // [{"a":"[["}] has depth 2.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char ch : text) {
        if (inString) {
            // The character after a backslash is skipped unread. Without this, the quote in "a\"["
            // would seem to end the string and the bracket after it would be counted.
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inString = false;
            }
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > deepest) deepest = depth;
            // One level past the limit settles the question, so the rest is not scanned; with
            // limit 64 the result is then 65.
            if (deepest > limit) return deepest;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

void HostAnswer::Warn(std::string_view message, std::string_view reason) {
    engine::Log::Warning("[host] " + std::string(message) + " answer ignored: " + std::string(reason));
}

std::optional<engine::Json> HostAnswer::Parse(std::string_view text, std::string_view message) {
    // The size is checked first, so the scans below and the parser run over at most 1,048,576
    // bytes; a text of exactly that length still passes.
    if (text.size() > kMaxTextBytes) {
        Warn(message, "text of " + std::to_string(text.size()) + " bytes is too large");
        return std::nullopt;
    }
    // The parser would stop at a NUL byte and take what comes before it for the whole answer.
    if (text.find('\0') != std::string_view::npos) {
        Warn(message, "holds a NUL byte");
        return std::nullopt;
    }
    // Must come before parsing, so that the parser never meets deeper nesting than kMaxDepth.
    // Level 64 is accepted, level 65 is refused.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        Warn(message, "nested too deep");
        return std::nullopt;
    }
    engine::Json json;
    if (!engine::ParseJson(text, json)) {
        // The parser's message quotes the input; it is not repeated into the log.
        Warn(message, "not JSON (" + std::to_string(text.size()) + " bytes)");
        return std::nullopt;
    }
    return json;
}

std::optional<int32_t> HostAnswer::ReadInt32(const engine::Json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // Unsigned values are compared in 64 bits before they are narrowed: 2147483647 passes, while
    // 4294967295 is refused instead of turning into -1.
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(v);
    }
    // Nothing is converted: a fraction such as 1.5, a text such as "1", a boolean and null all end
    // here.
    return std::nullopt;
}

std::optional<ADResult> HostAnswer::ReadADResult(std::string_view text, std::string_view message) {
    std::optional<engine::Json> json = Parse(text, message);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        Warn(message, "not an object");
        return std::nullopt;
    }
    // ReadInt32 gives the same empty result for a missing and a mistyped member, so the missing
    // one is tested here to get its own warning.
    if (!json->contains("status")) {
        Warn(message, "no \"status\"");
        return std::nullopt;
    }
    std::optional<int32_t> status = ReadInt32(*json, "status");
    if (!status) {
        Warn(message, "\"status\" is not a 32-bit integer");
        return std::nullopt;
    }
    ADResult result;
    result.status = *status;
    auto err = json->find("err");
    // A null "err" counts as absent without a warning, whereas an empty text is kept and leaves
    // err set to "".
    if (err != json->end() && !err->is_null()) {
        if (err->is_string()) {
            result.err = err->get<std::string>();
        } else {
            engine::Log::Warning("[host] " + std::string(message) +
                                 ": \"err\" is not a text; read as absent");
        }
    }
    return result;
}
