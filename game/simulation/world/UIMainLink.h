// Where the simulation finds the loaded main screen: the screen attaches itself when it is loaded and
// detaches when it goes; null means "the main screen is not loaded" and every call is skipped.
#pragma once

#include "simulation/world/IUIMain.h"

class UIMainLink {
public:
    static IUIMain* Get() { return sMain; }
    static void Attach(IUIMain* main) { sMain = main; }
    // Only the screen that is attached detaches itself.
    static void Detach(IUIMain* main) {
        if (sMain == main) sMain = nullptr;
    }

private:
    static inline IUIMain* sMain = nullptr;
};
