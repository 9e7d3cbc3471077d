// Names of the host's remote-configuration values. The game queries none of them yet.
#pragma once

struct SDKConst {
    static constexpr const char* BMS_DECO_BTN_STATUS = "DecoBtnStatus";
    static constexpr const char* BMS_LEVEL_UP_FORCE_RATE = "LevelUpForceRate";
    static constexpr const char* BMS_FORCE_AD_INTERVAL = "ForceAdInterval";
    static constexpr const char* BMS_REST_REFUSE_FORCE_AD = "RestRefuseForceAd";
    static constexpr const char* BMS_SUPER_MAN_CD = "SuperManCD";
    static constexpr const char* BMS_ACTIVE_BANNER = "ActiveBanner";
    static constexpr const char* BMS_ACTIVE_FORCE = "ActiveForce";
    static constexpr const char* BMS_GAME_RHYTHM = "Rhythm";
};
