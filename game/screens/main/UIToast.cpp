// Placeholder toast: keeps the last text and logs it.
#include "screens/main/UIToast.h"

#include "engine/log/Log.h"

void UIToast::ShowToast(std::string_view text) {
    sLastText = std::string(text);
    ++sCount;
    engine::Log::Info("[toast] " + sLastText);
}
