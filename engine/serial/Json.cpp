// No-throw JSON parse and dump.
#include "engine/serial/Json.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The deepest bracket nesting outside strings; the parser itself reports everything else.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) {
    // The parser takes a NUL byte as the end of input, so "{...}\0junk" would pass as valid.
    if (text.find('\0') != std::string_view::npos) {
        if (error) *error = "the text holds a NUL byte";
        return false;
    }
    if (NestingDepth(text) > kMaxJsonDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool ParseJsonOrLog(std::string_view text, Json& out, std::string_view context) {
    std::string error;
    if (ParseJson(text, out, &error)) return true;
    Log::Error(std::string(context) + "malformed JSON: " + error);
    return false;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
