// A colour of four float components from 0 to 1, with the HTML hexadecimal notation the content uses.
#pragma once

#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA", hex digits in either case; a missing alpha is opaque.
    // On any other text the answer is false and `out` is left as it was.
    static bool TryParseHtmlString(std::string_view text, Color& out);

    // Component-wise linear blend, t clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t);

    // Component-wise product: a colour tinted by another.
    friend constexpr Color operator*(const Color& a, const Color& b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
