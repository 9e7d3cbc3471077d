// The engine's JSON value (insertion-ordered objects, so written files keep their field order) and
// the no-throw parse and dump every loader uses.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects ParseJson accepts: copying and writing a value recurse once
// per level, so outside input must not choose the depth.
inline constexpr int kMaxJsonDepth = 256;

// False on malformed text or nesting beyond kMaxJsonDepth; `error` (when given) receives the reason,
// with the parser's byte position.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);

// The same for loaders: malformed text is one error line, `context` (such as "Cfg/Car: ") followed by
// "malformed JSON: " and the reason.
bool ParseJsonOrLog(std::string_view text, Json& out, std::string_view context);

// Text of `json`; invalid UTF-8 inside strings is replaced rather than thrown on.
std::string DumpJson(const Json& json, int indent = -1);

}  // namespace engine
