// The player's save: everything that outlives a run, stored whole as one JSON text (PlayerSaveJson).
// Members are in stored order; records kept by other objects of the run are shared, so that a list
// of the run (owned staff, pending deliveries, the current tasks) holds the very records of the save.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/AchievementProperty.h"
#include "data/player/CarProperty.h"
#include "data/player/OrnamentProperty.h"
#include "data/player/PropProperty.h"
#include "data/player/RankData.h"
#include "data/player/RankProperty.h"
#include "data/player/SignInProperty.h"
#include "data/player/StaffProperty.h"
#include "data/player/TaskData.h"
#include "engine/math/Decimal.h"
#include "engine/serial/Fields.h"
#include "engine/serial/OrderedMap.h"

struct PlayerProperty {
    using OrnamentStates = engine::OrderedMap<std::string, std::shared_ptr<OrnamentProperty>>;  // by type
    using CarStates = engine::OrderedMap<std::string, std::shared_ptr<CarProperty>>;      // by car id text
    using StaffStates = engine::OrderedMap<std::string, std::shared_ptr<StaffProperty>>;  // by type text
    using PropStates = engine::OrderedMap<std::string, std::shared_ptr<PropProperty>>;    // by prop id text
    using RankRows = std::vector<std::shared_ptr<RankData>>;

    // Written first, before the members below, and never read back.
    int32_t GraduatesNums() const { return static_cast<int32_t>(GraduatesStudents.size()); }

    std::string Name;
    engine::Decimal Coin;  // always whole
    int64_t UnixTimeOfBirth = 0;
    std::optional<std::string> ShowCalendarDate;
    int32_t Popularity = 0;
    int32_t StoreLevel = 0;
    std::vector<int32_t> GraduatesStudents;  // student kind ids, oldest first
    int32_t OwnLeaflets = 10;
    int64_t LeafletsTime = 0;
    std::optional<OrnamentStates> OrnamentMap;
    int64_t SustainableIncomeLimit = 0;
    int64_t SustainableIncome = 0;
    int64_t MinIncome = 0;
    std::shared_ptr<TaskData> GuideTaskInfo;
    std::optional<std::vector<std::string>> CachedValueList;  // reserved, always absent
    std::optional<CarStates> CarMap;
    std::optional<StaffStates> StaffMap;
    std::optional<std::vector<int32_t>> StudentList;
    float BoostTime = 0.0f;
    int64_t OutlineTimeUnix = 0;  // the last pause or quit
    int64_t DoubleProfitExpireTime = 0;
    std::optional<std::vector<int32_t>> CompletedTheatreList;
    std::optional<std::vector<int32_t>> CompletedGuideList;
    std::optional<std::vector<int32_t>> UnlockedSystemList;
    int64_t ExamOpenUnitTime = 0;
    bool EnableSound = true;
    bool EnableBGM = true;
    float TempaltePassProp = 0.0f;
    bool StoreFinger = false;
    int32_t FreeAddLeaflets = 0;
    bool FinishStartCG = false;
    std::optional<RankRows> RankList;  // highest score first
    std::shared_ptr<RankProperty> RankInfo;
    int64_t BlackManRewardUnixTime = 0;
    std::optional<PropStates> PropMap;
    std::shared_ptr<SignInProperty> SignInData;
    std::shared_ptr<AchievementProperty> AchievementData;
    int32_t EatFreePieCount = 0;
};
ENGINE_FIELDS(PlayerProperty, Name, Coin, UnixTimeOfBirth, ShowCalendarDate, Popularity, StoreLevel,
              GraduatesStudents, OwnLeaflets, LeafletsTime, OrnamentMap, SustainableIncomeLimit,
              SustainableIncome, MinIncome, GuideTaskInfo, CachedValueList, CarMap, StaffMap, StudentList,
              BoostTime, OutlineTimeUnix, DoubleProfitExpireTime, CompletedTheatreList, CompletedGuideList,
              UnlockedSystemList, ExamOpenUnitTime, EnableSound, EnableBGM, TempaltePassProp, StoreFinger,
              FreeAddLeaflets, FinishStartCG, RankList, RankInfo, BlackManRewardUnixTime, PropMap, SignInData,
              AchievementData, EatFreePieCount)
