// Records (types with a field list, see Fields.h) as JSON objects: absent keys keep the record's
// defaults, unknown keys are ignored, each field is read on its own so one bad value spoils nothing
// else, and writing follows the declared order.
#pragma once

#include <string>

#include "engine/serial/Fields.h"
#include "engine/serial/JsonCodec.h"

namespace engine {

template <Record T>
inline constexpr bool kReadsInPart<T> = true;

template <Record T>
bool ReadFields(const Json& json, T& value, ReadContext& ctx) {
    if (!json.is_object()) return serial_detail::Mismatch(ctx, "an object", json);
    bool ok = true;
    ForEachField<T>([&](const auto& field) {
        auto it = json.find(field.name);
        if (it == json.end()) return;
        ReadContext::Scope scope(ctx, field.name);
        ok = ReadValue(*it, value.*field.member, ctx) && ok;
    });
    return ok;
}

template <Record T>
Json WriteFields(const T& value) {
    Json out = Json::object();
    ForEachField<T>([&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Member;
        out[std::string(field.name)] = WriteValue(static_cast<const Member&>(value.*field.member));
    });
    return out;
}

template <Record T>
struct JsonCodec<T, void> {
    static bool Read(const Json& json, T& value, ReadContext& ctx) { return ReadFields(json, value, ctx); }
    static Json Write(const T& value) { return WriteFields(value); }
};

}  // namespace engine
