// The design tables and every lookup into them. Ornament, Staff, Theatre, Guide and BlackManReward are
// built by Create; the other tables on the first access of their map. Tables never change once built.
// Lookups answer nullptr (or the caller's default) for a missing key, without a message.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/AchievementCfg.h"
#include "data/config/BlackManRewardCfg.h"
#include "data/config/CarCfg.h"
#include "data/config/CarLifeCfg.h"
#include "data/config/ConditionEnum.h"
#include "data/config/DataManager.h"
#include "data/config/DialogCfg.h"
#include "data/config/ExamGameCfg.h"
#include "data/config/GameConfigCfg.h"
#include "data/config/GuideCfg.h"
#include "data/config/GuideTaskCfg.h"
#include "data/config/IConditionPlayerState.h"
#include "data/config/ObstaclesGameCfg.h"
#include "data/config/OrnamentCfg.h"
#include "data/config/PropCfg.h"
#include "data/config/QuestionCfg.h"
#include "data/config/SignInCfg.h"
#include "data/config/StaffCfg.h"
#include "data/config/StoreCfg.h"
#include "data/config/StudentCfg.h"
#include "data/config/SystemCfg.h"
#include "data/config/TheatreCfg.h"
#include "data/config/TurntableCfg.h"
#include "data/config/UnlockConditionCfg.h"
#include "engine/math/Decimal.h"
#include "engine/serial/OrderedMap.h"
#include "framework/core/Singleton.h"
#include "framework/core/TypeName.h"
#include "guide/GuideData.h"

class ConfigManager : public Singleton<ConfigManager> {
    friend class Singleton<ConfigManager>;

public:
    template <class K, class V>
    using Map = engine::OrderedMap<K, V>;
    // The unmet parts of a condition, in the order they were found.
    using UnmetParts = Map<ConditionEnum, std::vector<std::string>>;

    // Magnitude suffixes of FormatNumber, from 1 up to 1000^15.
    const std::array<std::string, 16> CurrencyUnits;

    // The rows of table T ("UnlockConditionCfg" reads "Cfg/UnlockCondition"); an empty name stands for
    // T's class name with every "Cfg" removed. nullopt only when no name results.
    template <class T>
    static std::optional<std::vector<T>> LoadCfg(std::string name = {}) {
        if (name.empty()) name = TableNameOf(TypeName<T>());
        if (name.empty()) return std::nullopt;
        return DataManager::LoadTable<T>(name);
    }
    static std::string TableNameOf(std::string className);
    // Whether table T loaded whole (DataManager::IsTableWhole). Whatever drops saved state because a
    // table lacks it must ask this first: a table that failed to load lacks everything.
    template <class T>
    static bool IsTableWhole() {
        return DataManager::IsTableWhole(TableNameOf(TypeName<T>()));
    }

    void Create() override;

    // School tables.
    const OrnamentCfg* GetOrnamentCfg(std::string_view type, int32_t level) const;
    const OrnamentCfg* GetOrnamentCfg(const std::string& id) const;
    const std::vector<std::string>& GetOrnamentTypeList() const;
    const std::vector<std::string>* GetOrnamentsByType(const std::string& type) const;
    const std::vector<std::string>& GetOrnamentTypeNames() const;
    const Map<std::string, StaffCfg>& StaffCfgMap() const;
    const StaffCfg* GetStaffCfg(const std::string& id) const;
    const StaffCfg* GetStaffCfgByTypeAndLevel(int32_t type, int32_t level) const;
    int32_t GetStaffMaxLevel(int32_t type) const;
    const std::vector<int32_t>& StaffTypeMap() const;
    const Map<int32_t, CarLifeCfg>& CarLifeCfgMap();
    const CarLifeCfg* GetCarLifeCfg(int32_t phase);
    int32_t GetMaxCarLifePhase();
    const Map<std::string, CarCfg>& CarCfgMap();
    const CarCfg* GetCarCfg(int32_t id);
    const CarCfg* GetCarCfg(const std::string& id);
    const Map<int32_t, StudentCfg>& StudentCfgMap();
    const StudentCfg* GetStudenCfg(int32_t id);
    const std::vector<int32_t>& GetAllStudentIds();
    const Map<int32_t, StoreCfg>& StoreCfgMap();
    const StoreCfg* GetStoreCfg(int32_t type, int32_t level);
    const Map<int32_t, PropCfg>& PropCfgMap();
    const PropCfg* GetPropCfg(int32_t id);
    const Map<int32_t, SystemCfg>& SystemCfgMap();
    const SystemCfg* GetSystemCfg(int32_t id);

    // Content tables.
    const TheatreCfg* GetTheatreCfg(int32_t id) const;
    const std::vector<int32_t>& GetAllTheatreIdList() const;
    const std::vector<int32_t>& GetCommonTheatreIdList() const;
    const std::vector<TheatreCfg>* GetTheatreCGList(int32_t id) const;
    const Map<int32_t, GuideData>& GuideDataMap() const;
    const GuideData* GetGuideDataById(int32_t guideId) const;
    const BlackManRewardCfg* GetBlackManRewardCfg(int32_t storeLevel, int32_t popularity) const;
    const Map<int32_t, GuideTaskCfg>& GuideTaskMap();
    const GuideTaskCfg* GetGuideTaskCfg(int32_t id);
    const Map<int32_t, std::vector<DialogCfg>>& DialogCfgMap();
    const std::vector<DialogCfg>* GetDialogGroup(int32_t id);
    const Map<int32_t, ExamGameCfg>& ExamGameCfgMap();
    const ExamGameCfg* GetExamGameCfg(int32_t id);
    // A new list of the ids in table order (callers use positions); nullopt for an empty table.
    std::optional<std::vector<int32_t>> GetExamGameIds();
    const Map<int32_t, std::vector<QuestionCfg>>& QuestionCfgMap();
    const std::vector<QuestionCfg>* GetQuestionList(int32_t subject);
    const Map<int32_t, ObstaclesGameCfg>& ObstaclesGameMap();
    const ObstaclesGameCfg* GetRandomObstaclesGameCfg();
    const Map<int32_t, SignInCfg>& SignInCfgMap();
    const SignInCfg* GetSignInCfg(int32_t day);
    const Map<int32_t, std::vector<AchievementCfg>>& AchievementCfgMap();
    const std::vector<AchievementCfg>* GetAchievementData(int32_t level);
    const AchievementCfg* GetAchievementTaskData(int32_t level, int32_t taskId);
    const Map<int32_t, std::vector<TurntableCfg>>& TurntableCfgMap();
    const std::vector<TurntableCfg>* GetTurntableCfgs(int32_t storeLevel);

    // Unlock conditions, tested against the registered player (a player with nothing until one registers).
    // The player data registers itself at its start and clears the registration (nullptr) when it goes.
    void SetConditionPlayerState(const IConditionPlayerState* player) { mConditionPlayer = player; }
    const Map<int32_t, UnlockConditionCfg>& UnlockConditionMap();
    const UnlockConditionCfg* GetUnlockConditionCfg(int32_t id);
    bool IsReachCondition(int32_t id);
    UnmetParts GetUnReachConditions(int32_t id);
    std::string GetUnReachConditionString(int32_t id);
    std::string GetConditionString(int32_t id);
    // The unmet parts behind the last GetUnReachConditionString.
    const UnmetParts& UnReachConditions() const { return mUnReachConditions; }

    // Game-config table; each typed getter reads its own column only.
    const Map<std::string, GameConfigCfg>& GameConfigCfgMap();
    const GameConfigCfg* GetGameConfigCfg(const std::string& key);
    int32_t GetIntGameConfig(const std::string& key, int32_t defaultValue);
    float GetFloatGameConfig(const std::string& key, float defaultValue);
    std::string GetStringGameConfig(const std::string& key, const std::string& defaultValue);
    const std::vector<int32_t>* GetGameConfigIntArray(const std::string& key);
    const std::vector<float>* GetGameConfigFloatArray(const std::string& key);
    const std::vector<std::string>* GetGameConfigStringArray(const std::string& key);

    // Texts.
    std::string FormatNumber(const engine::Decimal& value, int32_t bit) const;
    static std::string ConvertSubjectName(int32_t subject);

private:
    ConfigManager();

    void BuildOrnamentTable();
    void BuildStaffTable();
    void BuildTheatreTable();
    void BuildGuideTable();
    void BuildBlackManRewardTable();
    const IConditionPlayerState& ConditionPlayer() const;
    void AddUnmetOrnaments(const UnlockConditionCfg& cfg, UnmetParts& parts) const;
    void AddUnmetProps(const UnlockConditionCfg& cfg, UnmetParts& parts);
    std::string WordFirstUnmetPart() const;

    std::optional<Map<std::string, OrnamentCfg>> mOrnamentCfgMap;
    std::optional<std::vector<std::string>> mOrnamentTypeList;
    std::optional<Map<std::string, std::vector<std::string>>> mOrnamentRootMap;
    std::optional<std::vector<std::string>> mOrnamentTypeNames;
    std::optional<Map<int32_t, CarLifeCfg>> mCarLifeCfgMap;
    std::optional<Map<std::string, CarCfg>> mCarCfgMap;
    std::optional<Map<std::string, StaffCfg>> mStaffCfgMap;
    std::optional<Map<int32_t, int32_t>> mTypeMaxStaffMap;
    std::optional<std::vector<int32_t>> mStaffTypeMap;
    std::optional<Map<int32_t, UnlockConditionCfg>> mUnlockConditionCfgMap;
    std::optional<Map<int32_t, GuideTaskCfg>> mGuideTaskMap;
    std::optional<Map<int32_t, StudentCfg>> mStudentCfgMap;
    std::optional<std::vector<int32_t>> mStudentIds;
    std::optional<Map<int32_t, StoreCfg>> mStoreCfgMap;
    std::optional<Map<std::string, GameConfigCfg>> mGameConfigCfgMap;
    std::optional<Map<int32_t, TheatreCfg>> mTheatreCfgMap;
    std::optional<std::vector<int32_t>> mAllTheatreIds;
    std::optional<std::vector<int32_t>> mCommonTheatreIds;
    std::optional<Map<int32_t, std::vector<TheatreCfg>>> mTheatreCGCfgMap;
    std::optional<Map<int32_t, GuideData>> mGuideDataMap;
    std::optional<Map<int32_t, std::vector<DialogCfg>>> mDialogCfgMap;
    std::optional<Map<int32_t, SystemCfg>> mSystemCfgMap;
    std::optional<Map<int32_t, ExamGameCfg>> mExamGameCfgMap;
    std::optional<Map<int32_t, std::vector<QuestionCfg>>> mQuestionCfgMap;
    std::optional<Map<int32_t, ObstaclesGameCfg>> mObstaclesGameCfg;
    std::optional<Map<int32_t, PropCfg>> mPropCfgMap;
    std::optional<Map<int32_t, Map<int32_t, BlackManRewardCfg>>> mBlackManRewardCfgMap;
    std::optional<Map<int32_t, std::vector<int32_t>>> mBlackManRewadLinkMap;
    std::optional<Map<int32_t, SignInCfg>> mSignInCfgMap;
    std::optional<Map<int32_t, std::vector<AchievementCfg>>> mAchievementCfgMap;
    std::optional<Map<int32_t, std::vector<TurntableCfg>>> mTurntableCfgMap;

    UnmetParts mUnReachConditions;
    const GameConfigCfg* mGameConfigCfg = nullptr;                 // row of the last typed getter
    const std::vector<AchievementCfg>* achievementCfgs = nullptr;  // group of the last task lookup
    const IConditionPlayerState* mConditionPlayer = nullptr;
};
