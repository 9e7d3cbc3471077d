// JSON form of Decimal for saves and tables (nlohmann::ordered_json, found by argument-dependent lookup).
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/math/Decimal.h"

namespace engine {

// Writing: a whole value that fits in 64 bits becomes a JSON integer (1.00 is written 1); anything else
// (a fraction, or a whole value beyond 64 bits) becomes a JSON string holding the plain decimal text,
// "12.50", because a JSON number would pass through a double and lose digits or gain an exponent.
nlohmann::ordered_json DecimalToJson(const Decimal& value);

// Reading: a JSON integer exactly; a JSON float through Decimal(double), i.e. 15 significant digits;
// a string through Decimal::Parse. nullopt for anything else, an unreadable string or an out-of-range float.
std::optional<Decimal> DecimalFromJson(const nlohmann::ordered_json& json);

void to_json(nlohmann::ordered_json& json, const Decimal& value);
// An unreadable value leaves `value` unchanged (a record keeps its default) and never throws.
void from_json(const nlohmann::ordered_json& json, Decimal& value);

}  // namespace engine
