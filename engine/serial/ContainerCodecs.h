// Lists, optional values and insertion-ordered maps of any supported type.
// A list or map replaces the field's default with what the JSON holds; an element of the wrong type
// is kept as a default-constructed element (so positions stay aligned with the data) and reported.
// An optional reads null as empty; a scalar of the wrong type keeps the field's default, a record
// reads what it can.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serial/JsonCodec.h"
#include "engine/serial/OrderedMap.h"

namespace engine {

template <class T, class A>
inline constexpr bool kReadsInPart<std::vector<T, A>> = true;
template <class K, class V>
inline constexpr bool kReadsInPart<OrderedMap<K, V>> = true;

template <class T, class A>
struct JsonCodec<std::vector<T, A>, void> {
    static bool Read(const Json& json, std::vector<T, A>& value, ReadContext& ctx) {
        if (!json.is_array()) return serial_detail::Mismatch(ctx, "an array", json);
        // Sized once and filled in place: a template may keep the address of an element until its
        // references are bound.
        value.assign(json.size(), T{});
        bool ok = true;
        for (size_t i = 0; i < json.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            ok = ReadElement(json[i], value, i, ctx) && ok;
        }
        return ok;
    }
    static Json Write(const std::vector<T, A>& value) {
        Json out = Json::array();
        for (const auto& item : value) out.push_back(WriteValue(static_cast<const T&>(item)));
        return out;
    }

private:
    static bool ReadElement(const Json& json, std::vector<T, A>& value, size_t i, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            bool item = false;
            const bool ok = ReadValue(json, item, ctx);
            value[i] = item;
            return ok;
        } else {
            return ReadValue(json, value[i], ctx);
        }
    }
};

template <class T>
struct JsonCodec<std::optional<T>, void> {
    static bool Read(const Json& json, std::optional<T>& value, ReadContext& ctx) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        // Read in place: a template may keep the address of the value until its references are bound.
        const bool wasEmpty = !value;
        if (wasEmpty) value.emplace();
        if (ReadValue(json, *value, ctx)) return true;
        if (wasEmpty && !kReadsInPart<T>) value.reset();  // the codec left it untouched: stay empty
        return false;
    }
    static Json Write(const std::optional<T>& value) { return value ? WriteValue(*value) : Json(nullptr); }
};

namespace serial_detail {

template <class K>
bool KeyFromText(const std::string& text, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        key = text;
        return true;
    } else {
        static_assert(JsonInteger<K>, "OrderedMap keys are strings or integers");
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, key);
        return ec == std::errc() && ptr == end && !text.empty();
    }
}

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        return std::to_string(key);
    }
}

}  // namespace serial_detail

// A JSON object; integer keys are written as decimal text and read back from it.
template <class K, class V>
struct JsonCodec<OrderedMap<K, V>, void> {
    static bool Read(const Json& json, OrderedMap<K, V>& value, ReadContext& ctx) {
        if (!json.is_object()) return serial_detail::Mismatch(ctx, "an object", json);
        value.clear();
        value.reserve(json.size());  // no reallocation while filling: element addresses stay valid
        bool ok = true;
        for (auto it = json.begin(); it != json.end(); ++it) {
            ReadContext::Scope scope(ctx, it.key());
            K key{};
            if (!serial_detail::KeyFromText(it.key(), key)) {
                ctx.Fail("the key is not a whole number");
                ok = false;
                continue;
            }
            ok = ReadValue(it.value(), value.try_emplace(key).first->second, ctx) && ok;
        }
        return ok;
    }
    static Json Write(const OrderedMap<K, V>& value) {
        Json out = Json::object();
        for (const auto& [key, item] : value) out[serial_detail::KeyToText(key)] = WriteValue(item);
        return out;
    }
};

}  // namespace engine
