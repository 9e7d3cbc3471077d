// Placeholder banner queue: keeps the latest notices.
#include "screens/main/UITopNotice.h"

#include "engine/runtime/StateReset.h"

namespace {
[[maybe_unused]] const bool kResetAdded = engine::StateReset::Add(&UITopNotice::Clear);
}  // namespace

void UITopNotice::AddNoticeItems(ItemType type, const std::string& id, int32_t level) {
    ++sCount;
    if (sNotices.size() == kKeptNotices) sNotices.pop_front();
    sNotices.push_back(Item{type, id, level});
}

void UITopNotice::Clear() {
    sNotices.clear();
    sCount = 0;
}
