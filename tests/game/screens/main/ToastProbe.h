// What the toast panel shows, for tests of the screens and services that raise toasts.
#pragma once

#include <string>

#include "screens/main/UIToast.h"

namespace toastprobe {

// The message of the toast on screen, or "" while none shows.
inline std::string Shown() {
    const UIToast* toast = UIToast::Instance();
    return toast != nullptr && toast->IsShow() ? toast->ContentText() : std::string();
}

inline bool IsShown() {
    const UIToast* toast = UIToast::Instance();
    return toast != nullptr && toast->IsShow();
}

// Takes the toast off the screen, so that the next one can be seen arriving.
inline void Dismiss() {
    if (UIToast* toast = UIToast::Instance()) toast->Hide();
}

}  // namespace toastprobe
