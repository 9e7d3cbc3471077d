// The roles a camera is registered under: the 2D interface camera and the 3D school camera.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class ECameraType : int32_t { Main = 0, e2D = 1, e3D = 2, eScene = 3 };

// The member of that name; false (and `out` untouched) for a name the enumeration does not have.
inline bool TryParseECameraType(std::string_view name, ECameraType& out) {
    static constexpr std::array<std::string_view, 4> kNames = {"Main", "e2D", "e3D", "eScene"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<ECameraType>(i);
            return true;
        }
    }
    return false;
}
