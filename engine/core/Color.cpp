// HTML colour parsing and blending.
#include "engine/core/Color.h"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

namespace {
// Turns HTML hex text into float colour components and blends two colours. TryParseHtmlString
// checks the '#' and the digit count, ReadComponents converts the digits into a local array
// through HexDigit, and the caller's colour is written only after every digit has been accepted.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Reads `count` components of `width` hex digits each (1: "F" means FF).
bool ReadComponents(std::string_view digits, int width, std::array<float, 4>& out) {
    const int count = static_cast<int>(digits.size()) / width;
    for (int i = 0; i < count; ++i) {
        int value = 0;
        for (int k = 0; k < width; ++k) {
            std::optional<int> d = HexDigit(digits[static_cast<size_t>(i * width + k)]);
            if (!d) return false;
            value = value * 16 + *d;
        }
        // Multiplying by 17 repeats the digit: F is 15, and 15 * 17 = 255, the same as FF.
        if (width == 1) value *= 17;
        out[static_cast<size_t>(i)] = static_cast<float>(value) / 255.0f;
    }
    return true;
}
}  // namespace

bool Color::TryParseHtmlString(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') return false;
    std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    // Alpha starts at 1 because the 3- and 6-digit forms fill only the first three entries.
    std::array<float, 4> c{0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadComponents(digits, (n == 3 || n == 4) ? 1 : 2, c)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine
