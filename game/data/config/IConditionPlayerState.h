// What an unlock condition reads of the player: owned ornament levels, popularity, store level, owned
// cars and prop counts. The player data implements it and registers itself with ConfigManager.
#pragma once

#include <cstdint>
#include <string>

class IConditionPlayerState {
public:
    virtual ~IConditionPlayerState() = default;
    virtual bool IsReachOrnamentLevel(const std::string& type, int32_t level) const = 0;
    virtual int32_t Popularity() const = 0;
    virtual int32_t StoreLevel() const = 0;
    // `carId` is the car's decimal id text.
    virtual bool CarIsUnlock(const std::string& carId) const = 0;
    // Prop 1 is the coins as a whole number, 2 the popularity.
    virtual int64_t GetPropCount(int32_t propId) const = 0;
};
