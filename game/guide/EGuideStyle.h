// How a tutorial step is presented, as the guide table names it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class EGuideStyle : int32_t {
    None = 0,
    Text = 1,
    Finger = 2,
    Dialog = 3,
    Show_UI = 4,
    Hide_UI = 5,
    Mask = 6,
    Wait_Signal = 7,
    PickUp = 8,
    Solicit = 9,
    Delay = 10,
};

// The member of that name; false (and `out` untouched) for a name the enumeration does not have.
inline bool TryParseEGuideStyle(std::string_view name, EGuideStyle& out) {
    static constexpr std::array<std::string_view, 11> kNames = {"None",    "Text",    "Finger", "Dialog",
                                                                "Show_UI", "Hide_UI", "Mask",   "Wait_Signal",
                                                                "PickUp",  "Solicit", "Delay"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<EGuideStyle>(i);
            return true;
        }
    }
    return false;
}
