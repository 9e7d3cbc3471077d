// The kinds of open condition a tutorial guide can name in the guide table, parsed by member name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class EGuideTriggerCondition : int32_t {
    None = 0,
    UI_SHOW = 1,
    COMPLETED_GUIDE = 2,
    SYSTEM_OPENED = 3,
    COIN_GEQ = 4,
    POPULARITY_GEQ = 5,
    ULC_STD_CNT = 6,
    ULC_TCHR_CNT = 7,
    OWN_TCHR_CNT = 8,
    ULC_STAFF = 9,
    OWN_STAFF = 10,
    OWN_STAFF_CNT = 11,
    ULC_CAR = 12,
    OWN_CAR = 13,
    OWN_CAR_CNT = 14,
    WAIT_EXAM_CNT = 15,
};

// The member of that name; false (and `out` untouched) for a name the enumeration does not have.
inline bool TryParseEGuideTriggerCondition(std::string_view name, EGuideTriggerCondition& out) {
    static constexpr std::array<std::string_view, 16> kNames = {
        "None",        "UI_SHOW",      "COMPLETED_GUIDE", "SYSTEM_OPENED", "COIN_GEQ",  "POPULARITY_GEQ",
        "ULC_STD_CNT", "ULC_TCHR_CNT", "OWN_TCHR_CNT",    "ULC_STAFF",     "OWN_STAFF", "OWN_STAFF_CNT",
        "ULC_CAR",     "OWN_CAR",      "OWN_CAR_CNT",     "WAIT_EXAM_CNT"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<EGuideTriggerCondition>(i);
            return true;
        }
    }
    return false;
}
