// How one C++ type is read from and written to JSON: JsonCodec<T>, specialised per type, and the
// scalar codecs (bool, integers, floating point, enums as their integer, text, raw Json).
//
// A codec is a struct with
//     static bool Read(const Json& json, T& value, ReadContext& ctx);  // true when read cleanly
//     static Json Write(const T& value);
// Read never throws. On a value of the wrong type it leaves `value` as it was (the record keeps its
// default), calls ctx.Fail with what it expected, and answers false. Composite codecs (records,
// lists, maps) read what they can and report the rest. Add a type with a full specialisation
// `template <> struct engine::JsonCodec<MyType> { ... };` declared before the first read of MyType.
#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/serial/Json.h"
#include "engine/serial/ReadContext.h"

namespace engine {

// No definition: a type without a codec does not compile when read or written.
template <class T, class Enable = void>
struct JsonCodec;

// True for codecs that read what they can on a partial failure (records, lists, maps); the others
// leave the value untouched when they fail.
template <class T>
inline constexpr bool kReadsInPart = false;

namespace serial_detail {

// Reports "expected <what>, got <json type>" and answers false, for one-line early returns.
bool Mismatch(ReadContext& ctx, std::string_view expected, const Json& got);
bool OutOfRange(ReadContext& ctx, std::string_view typeName, const Json& got);

template <class T>
bool ReadInteger(const Json& json, T& out, ReadContext& ctx, std::string_view typeName) {
    if (json.is_number_unsigned()) {
        const uint64_t u = json.get<uint64_t>();
        if (!std::in_range<T>(u)) return OutOfRange(ctx, typeName, json);
        out = static_cast<T>(u);
        return true;
    }
    if (json.is_number_integer()) {
        const int64_t s = json.get<int64_t>();
        if (!std::in_range<T>(s)) return OutOfRange(ctx, typeName, json);
        out = static_cast<T>(s);
        return true;
    }
    return Mismatch(ctx, "a whole number", json);
}

// The shortest decimal text that reads back as the same float, so 0.1f is written 0.1.
double ShortestDouble(float value);

}  // namespace serial_detail

// Reads through the codec of T; names the value's JSON type when a codec fails without saying why,
// and turns an exception escaping an extension codec into a reported problem.
template <class T>
bool ReadValue(const Json& json, T& value, ReadContext& ctx) {
    const size_t before = ctx.issues().size();
    bool ok = false;
    try {
        ok = JsonCodec<T>::Read(json, value, ctx);
    } catch (const std::exception& e) {
        ctx.Fail(e.what());
        return false;
    }
    if (!ok && ctx.issues().size() == before) {
        ctx.Fail(std::string("value of the wrong type (") + json.type_name() + ")");
    }
    return ok;
}

template <class T>
Json WriteValue(const T& value) {
    return JsonCodec<T>::Write(value);
}

template <>
struct JsonCodec<bool> {
    static bool Read(const Json& json, bool& value, ReadContext& ctx) {
        if (!json.is_boolean()) return serial_detail::Mismatch(ctx, "true or false", json);
        value = json.get<bool>();
        return true;
    }
    static Json Write(bool value) { return value; }
};

// Integer fields; bool and the character types are not numbers here.
template <class T>
concept JsonInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                      !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                      !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

template <JsonInteger T>
struct JsonCodec<T, void> {
    static bool Read(const Json& json, T& value, ReadContext& ctx) {
        static const std::string kName = std::string(std::is_signed_v<T> ? "a signed " : "an unsigned ") +
                                         std::to_string(sizeof(T) * 8) + "-bit integer";
        return serial_detail::ReadInteger(json, value, ctx, kName);
    }
    static Json Write(T value) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<int64_t>(value);
        } else {
            return static_cast<uint64_t>(value);
        }
    }
};

// A whole number is accepted for a floating-point field. A float field refuses values beyond its range.
// A value that is not finite is written as null (JSON has no form for it).
template <class T>
requires std::is_floating_point_v<T>
struct JsonCodec<T, void> {
    static bool Read(const Json& json, T& value, ReadContext& ctx) {
        if (!json.is_number()) return serial_detail::Mismatch(ctx, "a number", json);
        const double d = json.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
            return serial_detail::OutOfRange(ctx, "this floating-point field", json);
        }
        value = static_cast<T>(d);
        return true;
    }
    static Json Write(T value) {
        if (!std::isfinite(value)) return nullptr;
        if constexpr (std::is_same_v<T, float>) {
            return serial_detail::ShortestDouble(value);
        } else {
            return static_cast<double>(value);
        }
    }
};

// Enums travel as their integer value, range-checked against the underlying type.
template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T, void> {
    using Underlying = std::underlying_type_t<T>;
    static bool Read(const Json& json, T& value, ReadContext& ctx) {
        Underlying raw{};
        if (!serial_detail::ReadInteger(json, raw, ctx, "this enum")) return false;
        value = static_cast<T>(raw);
        return true;
    }
    static Json Write(T value) { return JsonCodec<Underlying>::Write(static_cast<Underlying>(value)); }
};

template <>
struct JsonCodec<std::string> {
    static bool Read(const Json& json, std::string& value, ReadContext& ctx) {
        if (!json.is_string()) return serial_detail::Mismatch(ctx, "a string", json);
        value = json.get_ref<const std::string&>();
        return true;
    }
    static Json Write(const std::string& value) { return value; }
};

// A raw JSON field takes any value as it is (free-form payloads).
template <>
struct JsonCodec<Json> {
    static bool Read(const Json& json, Json& value, ReadContext&) {
        value = json;
        return true;
    }
    static Json Write(const Json& value) { return value; }
};

}  // namespace engine
