// Numbers as a user types them on a command line or in a script: plain decimal digits only (no sign,
// space, exponent or hex), within a bound, with a reason that says what is wrong otherwise.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class PlainNumber {
public:
    // Digits 0-9 only, from `min` to `max`; otherwise false with `why` ("is larger than 100", ...).
    static bool ParseWhole(std::string_view text, long long min, long long max, long long& out,
                           std::string& why);
    // Digits with an optional fraction ("12", "12.5"; not "12." or ".5"), from 0 to `max`, exact at the
    // bound ("750.01" is larger than 750); otherwise false with `why`.
    static bool ParseDecimal(std::string_view text, long long max, double& out, std::string& why);
};

}  // namespace engine
