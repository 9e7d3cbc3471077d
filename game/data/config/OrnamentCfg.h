// A row of the ornament table: one level of one ornament type (a decoration of the school).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Fields.h"

struct OrnamentCfg {
    std::string ID;  // RootName + "_" + Level
    std::string Title;
    std::string OrnamentTypeName;  // the suit this level belongs to
    std::string RootName;          // the type's key (save key, scene anchor name)
    int32_t Level = 0;
    std::string OrnamentName;
    std::string OrnamentDes;
    std::string ModelPath;
    float ModelScale = 0.0f;
    std::string Icon;
    int32_t IsDefaultOwn = 0;
    float DeliveryTime = 0.0f;
    int32_t BuyCondition = 0;
    int32_t UnlockCondition = 0;
    int32_t IsShowTopNotice = 0;
    int64_t RewardPopularity = 0;
    int64_t Price = 0;
    std::vector<int32_t> Reward;      // [income kind, amount]
    std::vector<float> ReceptionPos;  // desk rows: interface offset of the reception marker
};
ENGINE_FIELDS(OrnamentCfg, ID, Title, OrnamentTypeName, RootName, Level, OrnamentName, OrnamentDes, ModelPath,
              ModelScale, Icon, IsDefaultOwn, DeliveryTime, BuyCondition, UnlockCondition, IsShowTopNotice,
              RewardPopularity, Price, Reward, ReceptionPos)
