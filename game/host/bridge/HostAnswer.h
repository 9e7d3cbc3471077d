// Reading the host's answer texts. Whatever is malformed (not JSON, a NUL byte, too large, nested
// too deep, a missing or mistyped field, a number outside 32 bits) is logged as a warning and read as
// absent, so the answer is ignored and the game's state stays as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/serial/Json.h"
#include "host/bridge/ADResult.h"

class HostAnswer {
public:
    static constexpr size_t kMaxTextBytes = 1 << 20;
    static constexpr int kMaxDepth = 64;

    // Any JSON value; `message` names the answer in the warning.
    static std::optional<engine::Json> Parse(std::string_view text, std::string_view message);
    // An object with an integer "status" and an optional text "err" (an "err" of another type is
    // warned about and read as absent: the status alone decides).
    static std::optional<ADResult> ReadADResult(std::string_view text, std::string_view message);
    // A 32-bit integer member of `object`; absent (without a warning) when missing or of another kind.
    static std::optional<int32_t> ReadInt32(const engine::Json& object, std::string_view key);

    static void Warn(std::string_view message, std::string_view reason);
};
