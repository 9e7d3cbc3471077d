// The kinds of request the game sends to the host; the value travels as "type".
#pragma once

#include <cstdint>

enum class FuncType : int32_t {
    Listener = 0,
    Exit = 1,
    Report = 2,
    Vibrate = 3,
    LoadRewardAd = 4,
    RewardAd = 5,
    ForceAd = 6,
    BannerAd = 7,
    InfoStreamAd = 8,
    SplashAd = 9,
    UserAgreement = 10,
    PrivacyAgreement = 11,
};
