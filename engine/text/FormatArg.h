// One argument of engine::Format: a small tagged value, so the formatting itself is not a template.
// Text arguments are views: a FormatArg lives only for the call it is passed to.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/math/Decimal.h"

namespace engine {

class FormatArg {
public:
    using Value = std::variant<int64_t, uint64_t, double, float, bool, Decimal, char, std::string_view>;

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value)  // NOLINT(google-explicit-constructor)
        : value_(Widen(value)) {}
    FormatArg(bool value) : value_(value) {}            // NOLINT
    FormatArg(char value) : value_(value) {}            // NOLINT: printed as the character
    FormatArg(double value) : value_(value) {}          // NOLINT
    FormatArg(float value) : value_(value) {}           // NOLINT
    FormatArg(const Decimal& value) : value_(value) {}  // NOLINT
    FormatArg(std::string_view text) : value_(text) {}  // NOLINT
    FormatArg(const std::string& text) : value_(std::string_view(text)) {}                  // NOLINT
    FormatArg(const char* text) : value_(std::string_view(text == nullptr ? "" : text)) {}  // NOLINT

    const Value& Get() const { return value_; }

private:
    template <std::integral T>
    static Value Widen(T value) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<int64_t>(value);
        } else {
            return static_cast<uint64_t>(value);
        }
    }

    Value value_;
};

}  // namespace engine
