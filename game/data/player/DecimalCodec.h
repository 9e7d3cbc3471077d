// Reading a Decimal member of the save through the binding layer: a JSON integer exactly, a short
// number through its double, and a long number as the exact text the save reader keeps for it.
#pragma once

#include <optional>

#include "engine/math/DecimalJson.h"
#include "engine/serial/JsonCodec.h"

namespace engine {

template <>
struct JsonCodec<Decimal> {
    static bool Read(const Json& json, Decimal& value, ReadContext& ctx) {
        if (!json.is_number() && !json.is_string()) return serial_detail::Mismatch(ctx, "a number", json);
        const std::optional<Decimal> read = DecimalFromJson(json);
        if (!read) return serial_detail::Mismatch(ctx, "a decimal number", json);
        value = *read;
        return true;
    }
    static Json Write(const Decimal& value) { return DecimalToJson(value); }
};

}  // namespace engine
