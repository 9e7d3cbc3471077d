// Shared helpers of the scalar codecs.
#include "engine/serial/JsonCodec.h"

#include <charconv>

namespace engine::serial_detail {

bool Mismatch(ReadContext& ctx, std::string_view expected, const Json& got) {
    ctx.Fail("expected " + std::string(expected) + ", got " + got.type_name());
    return false;
}

bool OutOfRange(ReadContext& ctx, std::string_view typeName, const Json& got) {
    ctx.Fail(DumpJson(got) + " is out of range for " + std::string(typeName));
    return false;
}

// Widening 0.1f directly gives 0.10000000149011612; printing the float as "0.1" and parsing that
// text as a double gives the double nearest 0.1, which dumps as 0.1. If either conversion reports
// an error, the plainly widened value is returned instead.
double ShortestDouble(float value) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double shortest = static_cast<double>(value);
    if (written.ec != std::errc()) return shortest;
    auto parsed = std::from_chars(buffer, written.ptr, shortest);
    return parsed.ec == std::errc() ? shortest : static_cast<double>(value);
}

}  // namespace engine::serial_detail
