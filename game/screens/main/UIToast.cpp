// Placeholder toast: keeps the last text and logs it.
#include "screens/main/UIToast.h"

#include "engine/log/Log.h"
#include "engine/runtime/StateReset.h"

namespace {
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UIToast::Reset);
}  // namespace

void UIToast::ShowToast(std::string_view text) {
    sLastText = std::string(text);
    ++sCount;
    engine::Log::Info("[toast] " + sLastText);
}

void UIToast::Reset() {
    sLastText.clear();
    sCount = 0;
}
