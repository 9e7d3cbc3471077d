// Placeholder until the main screen exists: the one-line toast. It records what it was asked to show
// (the last text and how many toasts), so callers can be checked; the panel replaces it.
#pragma once

#include <string>
#include <string_view>

class UIToast {
public:
    static void ShowToast(std::string_view text);

    static const std::string& LastToastText() { return sLastText; }
    static int ToastCount() { return sCount; }
    // Back to the start of a run (the process-wide state reset calls it).
    static void Reset();

private:
    static inline std::string sLastText;
    static inline int sCount = 0;
};
