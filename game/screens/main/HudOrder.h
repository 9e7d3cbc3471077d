// Draw order beside the HUD: panels that belong over the HUD but under every window (the top banner,
// the unlock pop-up) put themselves right after it among the canvas's children.
#pragma once

#include "framework/ui/BaseUI.h"

class HudOrder {
public:
    static constexpr const char* kHudName = "UIMain";

    // Moves `panel` to the sibling place right after the loaded HUD; nothing without a HUD or when
    // they are not siblings.
    static void PlaceRightAfterHud(BaseUI& panel);
};
