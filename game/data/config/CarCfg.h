// A row of the car table: one car the school can own, with its prices, drops and accident ties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct CarCfg {
    int32_t ID = 0;
    std::string Brand;
    std::string Model;
    std::string BrandIcon;
    std::string Icon;
    std::string ModelPath;
    std::string Des;
    std::vector<std::string> Gossips;
    int64_t UnlockPopularity = 0;
    int32_t IsShowTopNotice = 0;
    int32_t IsShowRedDot = 0;
    int32_t BuyPopularity = 0;
    int32_t BuyCondition = 0;
    int64_t Price = 0;
    int64_t RewardPopularity = 0;
    std::vector<int32_t> Reward;  // [income kind, amount]
    int64_t SignInDrop = 0;
    int64_t SetOutDrop = 0;
    int32_t ClickAddition = 0;
    float PopDropPro = 0.0f;
    int64_t SubDropCoin = 0;
    int32_t SubDropPop = 0;
    std::vector<int32_t> AccidentWeight;  // [phase, extra weight]
    std::vector<int32_t> AttachTheatreID;
};
ENGINE_FIELDS(CarCfg, ID, Brand, Model, BrandIcon, Icon, ModelPath, Des, Gossips, UnlockPopularity,
              IsShowTopNotice, IsShowRedDot, BuyPopularity, BuyCondition, Price, RewardPopularity, Reward,
              SignInDrop, SetOutDrop, ClickAddition, PopDropPro, SubDropCoin, SubDropPop, AccidentWeight,
              AttachTheatreID)
