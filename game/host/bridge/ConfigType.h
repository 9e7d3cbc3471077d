// The configuration values the game can ask the host for, by number; the answers are texts.
#pragma once

#include <cstdint>

enum class ConfigType : int32_t {
    AppVersion = 0,
    VersionCode = 1,
    ScreenInfo = 2,  // a JSON array of the cut-out insets in pixels: top, bottom, left, right
    UserGroupType = 3,
};
