// Decimal <-> JSON: integers stay JSON integers, everything else travels as exact decimal text.
#include "engine/math/DecimalJson.h"

namespace engine {

// Converts Decimal to and from JSON without losing digits on writing. A whole number tries int64_t
// first, then uint64_t, and falls back to text; reading picks its conversion by the JSON value's
// type, and the two hooks delegate to these functions.
nlohmann::ordered_json DecimalToJson(const Decimal& value) {
    if (value.IsInteger()) {
        if (const auto whole = value.TryToInt64()) return *whole;
        if (const auto whole = value.TryToUInt64()) return *whole;
    }
    return value.ToString();
}

std::optional<Decimal> DecimalFromJson(const nlohmann::ordered_json& json) {
    // Must come before the signed test: is_number_integer() is also true for unsigned values, and
    // 2^63 read as int64_t would turn negative.
    if (json.is_number_unsigned()) return Decimal(json.get<uint64_t>());
    if (json.is_number_integer()) return Decimal(json.get<int64_t>());
    if (json.is_number_float()) return Decimal::TryFromDouble(json.get<double>());
    if (json.is_string()) return Decimal::Parse(json.get_ref<const std::string&>());
    return std::nullopt;
}

void to_json(nlohmann::ordered_json& json, const Decimal& value) {
    json = DecimalToJson(value);
}

void from_json(const nlohmann::ordered_json& json, Decimal& value) {
    if (const auto read = DecimalFromJson(json)) value = *read;
}

}  // namespace engine
