// Design-table rows read straight from a simdjson document, by the rules and with the messages of the
// JSON DOM codecs (absent keys keep defaults, unknown keys are ignored, a repeated key's last value
// counts, a wrong-typed value keeps its default and is reported). Covers records of numbers, text and
// lists of them: a field of another type does not compile here and stays on the DOM path.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "engine/serial/Fields.h"
#include "engine/serial/JsonCodec.h"
#include "engine/serial/ReadContext.h"

namespace engine {

using TableValue = simdjson::dom::element;

// No definition: a type without a table codec does not compile on the fast path.
template <class T, class Enable = void>
struct TableCodec;

namespace table_detail {

// The JSON DOM's name of the value's type ("number", "string", ...), so messages read the same.
const char* TypeName(TableValue value);
bool Mismatch(ReadContext& ctx, std::string_view expected, TableValue got);
bool OutOfRange(ReadContext& ctx, std::string_view typeName, TableValue got);

template <class T>
bool ReadInteger(TableValue json, T& out, ReadContext& ctx, std::string_view typeName) {
    if (json.is_uint64() && !json.is_int64()) {
        const uint64_t u = json.get_uint64().value_unsafe();
        if (!std::in_range<T>(u)) return OutOfRange(ctx, typeName, json);
        out = static_cast<T>(u);
        return true;
    }
    if (json.is_int64()) {
        const int64_t s = json.get_int64().value_unsafe();
        if (!std::in_range<T>(s)) return OutOfRange(ctx, typeName, json);
        out = static_cast<T>(s);
        return true;
    }
    return Mismatch(ctx, "a whole number", json);
}

}  // namespace table_detail

// As ReadValue: names the value's type when a codec fails without saying why.
template <class T>
bool ReadTableValue(TableValue json, T& value, ReadContext& ctx) {
    const size_t before = ctx.issues().size();
    const bool ok = TableCodec<T>::Read(json, value, ctx);
    if (!ok && ctx.issues().size() == before) {
        ctx.Fail(std::string("value of the wrong type (") + table_detail::TypeName(json) + ")");
    }
    return ok;
}

template <>
struct TableCodec<bool> {
    static bool Read(TableValue json, bool& value, ReadContext& ctx) {
        if (!json.is_bool()) return table_detail::Mismatch(ctx, "true or false", json);
        value = json.get_bool().value_unsafe();
        return true;
    }
};

template <JsonInteger T>
struct TableCodec<T, void> {
    static bool Read(TableValue json, T& value, ReadContext& ctx) {
        static const std::string kName = std::string(std::is_signed_v<T> ? "a signed " : "an unsigned ") +
                                         std::to_string(sizeof(T) * 8) + "-bit integer";
        return table_detail::ReadInteger(json, value, ctx, kName);
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct TableCodec<T, void> {
    static bool Read(TableValue json, T& value, ReadContext& ctx) {
        if (!json.is_number()) return table_detail::Mismatch(ctx, "a number", json);
        const double d = AsDouble(json);
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            return table_detail::OutOfRange(ctx, "this floating-point field", json);
        }
        value = static_cast<T>(d);
        return true;
    }

private:
    static double AsDouble(TableValue json) {
        if (json.is_int64()) return static_cast<double>(json.get_int64().value_unsafe());
        if (json.is_uint64()) return static_cast<double>(json.get_uint64().value_unsafe());
        return json.get_double().value_unsafe();
    }
};

template <>
struct TableCodec<std::string> {
    static bool Read(TableValue json, std::string& value, ReadContext& ctx) {
        if (!json.is_string()) return table_detail::Mismatch(ctx, "a string", json);
        value = json.get_string().value_unsafe();
        return true;
    }
};

// A list replaces the field's default; an element of the wrong type stays a default element, so
// positions stay aligned with the data.
template <class T, class A>
requires(!std::is_same_v<T, bool>)
struct TableCodec<std::vector<T, A>, void> {
    static bool Read(TableValue json, std::vector<T, A>& value, ReadContext& ctx) {
        if (!json.is_array()) return table_detail::Mismatch(ctx, "an array", json);
        const simdjson::dom::array array = json.get_array().value_unsafe();
        size_t count = 0;
        for ([[maybe_unused]] TableValue item : array) ++count;
        value.assign(count, T{});
        bool ok = true;
        size_t i = 0;
        for (TableValue item : array) {
            ReadContext::Scope scope(ctx, i);
            ok = ReadTableValue(item, value[i++], ctx) && ok;
        }
        return ok;
    }
};

namespace table_detail {

template <Record T>
constexpr auto kFieldNames = std::apply(
    [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; },
    FieldsOf<T>());

// Keys mostly come in declared order, so the search starts after the field found last.
template <size_t N>
size_t FindField(const std::array<std::string_view, N>& names, std::string_view key, size_t start) {
    for (size_t step = 0; step < N; ++step) {
        const size_t at = (start + step) % N;
        if (names[at] == key) return at;
    }
    return N;
}

}  // namespace table_detail

// One pass over the object's keys finds each field's value (the last of a repeated key), then the
// fields are read in declared order, as the DOM codec reads them.
template <Record T>
struct TableCodec<T, void> {
    static bool Read(TableValue json, T& value, ReadContext& ctx) {
        if (!json.is_object()) return table_detail::Mismatch(ctx, "an object", json);
        constexpr const auto& names = table_detail::kFieldNames<T>;
        constexpr size_t count = names.size();
        std::array<TableValue, count> found{};
        std::array<bool, count> present{};
        size_t next = 0;
        const simdjson::dom::object object = json.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair pair : object) {
            const size_t at = table_detail::FindField(names, pair.key, next);
            if (at == count) continue;
            found[at] = pair.value;
            present[at] = true;
            next = at + 1;
        }
        bool ok = true;
        size_t index = 0;
        ForEachField<T>([&](const auto& field) {
            const size_t at = index++;
            if (!present[at]) return;
            ReadContext::Scope scope(ctx, field.name);
            ok = ReadTableValue(found[at], value.*field.member, ctx) && ok;
        });
        return ok;
    }
};

// Whether T (and all it holds) can be read on the fast path.
template <class T>
inline constexpr bool kTableReadable = std::is_same_v<T, bool> || JsonInteger<T> ||
                                       std::is_floating_point_v<T> || std::is_same_v<T, std::string>;
template <class T, class A>
inline constexpr bool kTableReadable<std::vector<T, A>> = !std::is_same_v<T, bool> && kTableReadable<T>;
template <Record T>
inline constexpr bool kTableReadable<T> = std::apply(
    [](const auto&... field) {
        return (kTableReadable<typename std::decay_t<decltype(field)>::Member> && ...);
    },
    FieldsOf<T>());

}  // namespace engine
