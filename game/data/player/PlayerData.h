// The player-state manager: the save (Info) and the run's companion record (RuntimeInfo), every
// operation that changes them, the offline catch-up, the per-frame tick and the saving on pause, on
// quit and every AUTO_SAVE_TIME seconds. Events are raised synchronously and only when the caller asks;
// its own handlers are registered at the end of Create, so what Create raises never reaches them.
// Deliberate: the rivals of the ranking grow at most once per start; LockSystem raises SystemUnlocked.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/AchievementCfg.h"
#include "data/config/IConditionPlayerState.h"
#include "data/config/OrnamentCfg.h"
#include "data/config/StaffCfg.h"
#include "data/player/PlayerProperty.h"
#include "data/player/RuntimeProperty.h"
#include "data/player/TaskType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Decimal.h"
#include "engine/routine/Routine.h"
#include "framework/core/IPEventHandler.h"
#include "framework/core/ObjectArray.h"
#include "framework/core/Singleton.h"
#include "framework/core/Task.h"

class PlayerData : public Singleton<PlayerData>, public IPEventHandler, public IConditionPlayerState {
public:
    static constexpr const char* PLAYER_PROPERTY_SAVE_KEY = "com.vorbe.sim";
    // Where a stored text that cannot be read is kept, so that nothing of it is lost.
    static constexpr const char* PLAYER_PROPERTY_BACKUP_KEY = "com.vorbe.sim.unreadable";
    static constexpr float AUTO_SAVE_TIME = 300.0f;

    using DeliveryList = std::vector<std::shared_ptr<DeliveryProperty>>;
    using StaffById = engine::OrderedMap<int32_t, std::shared_ptr<StaffProperty>>;

    // Loads the save (or makes the first-run record), repairs it against the tables, catches up the time
    // away and registers the manager; once per run, a second call does nothing.
    void Create() override;

    // Null until Create.
    PlayerProperty* Info() const { return mInfo.get(); }
    RuntimeProperty* RuntimeInfo() const { return mRuntimeInfo.get(); }

    bool OnEvent(PEvent evt, const PEventInfo& info) override;

    // Leaflets and repair charges.
    void SetLeafletsTime();
    void SetLeafletsCount(int32_t count);
    float RecoverTime() const { return tempRecoverTime; }
    void SetRecoverTime(float seconds) { tempRecoverTime = seconds; }
    void SetRepairCount(int32_t count);
    int32_t GetRepairCount() const;
    float RepairTime() const { return tempRepairTime; }
    // The reception-income step of the catch-up on its own; nothing calls it.
    void OutLineIncome();

    // Money, props and reception income.
    void ChangedCoin(const engine::Decimal& offset, bool isReceiveExtraProfit, bool bNeedBroadcast);
    void ChangedPopularity(int32_t offset, bool bNeedBroadcast, bool bNeedBoundsView);
    void ChangedProp(int32_t id, int64_t countOffset, bool isNeedBrocast);
    int64_t GetPropCount(int32_t id) const override;
    PropProperty* GetProp(int32_t id) const;
    bool IsPropExits(int32_t id) const { return GetProp(id) != nullptr; }
    bool IsPropEnough(int32_t id, int64_t value) const;
    void GetSustainableIncome(int32_t multiple, bool isNeedBrocast);
    void RefreshIncomeLimit(int32_t type, int32_t lastCount, int32_t addCount);

    // Cars.
    void RefreshCarMap(bool isNeedBrocast);
    void GetNewCar(const std::string& id, bool isNeedBrocast);
    void GetNewCarInPlayerData(const std::string& id, bool isNeedBrocast);
    void SetCarMapIsNew(const std::string& id, bool isNew);
    CarProperty* GetCarProperty(const std::string& id) const;
    bool CarIsUnlock(const std::string& id) const override;
    std::vector<int32_t> GetAllOwnCars() const;

    // Staff.
    void InitStaffMap();
    void LevelUpStaff(int32_t type, bool isNeedBrocast);
    StaffProperty* GetStaffProperty(int32_t type) const;
    const StaffById& OwnerStaffs() const { return mOwnerStaffs; }
    void SetStaffLevelUpTime(int32_t type, int32_t level);

    // Students, graduates, store and theatres.
    void CheckStudentUnlock();
    void UnlockNewStudent(int32_t studentId, bool isNeedBrocast);
    bool IsStudentUnlock(int32_t id) const;
    // Kinds found locked in this run (kept after they unlock); null when none ever was.
    const std::vector<int32_t>* UnlockStudentIds();
    void AddGraduatesStudents(const std::vector<int32_t>& stds);
    void RemoveGraduatesStudents(int32_t cnt);
    void StoreLevelUp(bool isNeedBrocast);
    void CompletedTheatre(int32_t id);
    bool IsTheatreCompleted(int32_t id) const;
    int32_t GetTheatreCompletedCount() const;

    // The driving-school ranking and its training matches.
    void RefreshDriveRank();
    RankData* PlayerRankData();
    PlayerProperty::RankRows* RankDataList() const;
    void UpdateMyDriveRankScore(int32_t addScore, bool isWin);
    float GetRankAddSpeed() const;
    void SetTrainCount(int32_t count);
    float CurrentTrainTime() const { return mCurrentTrainTime; }
    bool DirveRankIsUnlock = false;

    // Task counters, achievements, systems and guides.
    void UpdateAllTaskMap(TaskType type, const engine::Decimal& addCount, const ObjectArray& arg = {});
    void OnUpdateTaskAdReward();
    void SetNewGuideTask();
    // The running totals by task type text; null without a save.
    AchievementProperty::Totals* PlayerRecordData();
    // The current level's tasks, the very records of the save; null without a save.
    const std::vector<std::shared_ptr<TaskData>>* PlayerAchTasks();
    void ReachedAchievement(int32_t achId);
    int32_t GetPlayerCurrentAchID() const;
    bool IsReachAchievement(int32_t achId) const;
    bool IsSystemUnlocked(int32_t id, bool bNeedToast) const;
    void UnlockSystem(int32_t id, bool bNeedBrocast);
    void LockSystem(int32_t id, bool bNeedBrocast);
    void CompleteGuide(int32_t guideId);
    bool IsGuideCompleted(int32_t guideId) const;
    bool ShowAchRed = true;

    // Ornaments and deliveries.
    OrnamentProperty* GetOrnamentProperty(const std::string& type) const;
    bool IsReachOrnamentLevel(const std::string& type, int32_t level) const override;
    int32_t GetAllReachOrnamentLevel(int32_t level) const;
    // One map reused by every call: each type owning the level and not using it -> "type_level".
    const engine::OrderedMap<std::string, std::string>& GetOwnOrnamentByLevel(int32_t level);
    int32_t AllReachOrnamentLevelCount() const { return mAllReachOrnamentLevelCount; }
    void UnlockOrUpgradeOrnament(const std::string& type, int32_t level, bool isNeedBrocast, bool isFirst);
    void UseOrnament(const std::string& type, int32_t level);
    void BatchUseOrnament(const std::vector<std::string>& ids);
    void SetOrnamentDeliveryTime(const std::string& type, int32_t level, float seconds);
    std::shared_ptr<DeliveryProperty> GetCoutDownDeliveryProperty();
    bool IsInDeliveryOrnament(const std::string& type, int32_t level) const;
    const DeliveryList& DeliveryOrnaments() const { return mDeliveryOrnaments; }
    DeliveryList& ReachRedLevels() { return mReachRedLevels; }
    DeliveryList& ReachLevel() { return mReachLevel; }
    void InitDeliveryOrnaments();
    void UpdateDeliveryOrnaments();

    // What unlock conditions read.
    int32_t Popularity() const override { return mInfo ? mInfo->Popularity : 0; }
    int32_t StoreLevel() const override { return mInfo ? mInfo->StoreLevel : 0; }

private:
    friend class Singleton<PlayerData>;
    PlayerData() = default;
    void OnDispose() override;

    // Start, save and the application's lists.
    bool LoadInfo();
    void MakeFirstRunInfo();
    void RepairRecords();
    void DropUnknownOrnaments();
    void GrantDefaultOrnaments();
    void RegisterHandlers();
    void SaveInfo();
    void OnSaveOutlineTime();
    void OnAppPause(bool pause);
    void OnAppQuit();
    void OnUpdate();

    // Catch-up and tick.
    void CheckOutlineReward();
    void AddOfflineIncome(int64_t span);
    void InitLeafletsCount();
    void InitReqairCount();
    void UpdateLeafletsCount();
    void UpdateRepairTime();
    void UpdateAutoSave();
    void UpdateSustainableIncome();
    void UpdateTrainCount();
    void UpdateRepairCfg(int32_t type);

    // Money, staff, ranking, tasks, ornaments.
    void InitIncome(const std::string& ornamentType, int32_t level);
    void RefreshStaffUnlockMap(bool isNeedBrocast);
    void OnSystemUnlocked(int32_t id);
    void InitDriveRank();
    void GrowRivals();
    void SortDriveRank();
    void SetTrainRecoverTime();
    void UpdateTask(TaskType type, const engine::Decimal& addCount, const ObjectArray& arg);
    void CountAchievementTasks(TaskType type, const engine::Decimal& addCount, const engine::Decimal* total);
    void InitTaskInfo();
    void RefreshPlayerAchTaskMap();
    void OpenViewAfterUnlock(const std::string& viewName);
    engine::Routine UseOrnamentRoutine(std::string type, int32_t level, std::string id,
                                       std::shared_ptr<std::weak_ptr<Task>> self);
    void Broadcast(PEvent evt, ObjectArray params = {});
    int64_t Now() const;

    std::unique_ptr<PlayerProperty> mInfo;
    std::unique_ptr<RuntimeProperty> mRuntimeInfo;
    bool mCreated = false;

    float mAutoSaveTimer = 0.0f;
    float mIncomeTime = 60.0f;
    float tempRecoverTime = -1.0f;
    float tempRepairTime = -1.0f;
    std::shared_ptr<StaffProperty> mRepairManPro;
    const StaffCfg* mRepairManCfg = nullptr;

    std::vector<std::shared_ptr<StaffProperty>> mStaffUnlockMap;
    const StaffCfg* mStaffCfg = nullptr;
    StaffById mOwnerStaffs;
    std::optional<std::vector<int32_t>> mUnlockStudents;

    std::shared_ptr<RankData> mPlayerRankData;
    float mCurrentTrainTime = 0.0f;
    int32_t mSpeedStage = 0;
    int32_t mPlayerRank = 0;

    AchievementProperty::Totals* mPlayerRecordData = nullptr;
    const std::vector<AchievementCfg>* mAchCfgs = nullptr;
    std::optional<std::vector<std::shared_ptr<TaskData>>> mPlayerAchTask;

    DeliveryList mDeliveryOrnaments;  // sorted by DeliveryTime; the records of the types' maps
    DeliveryList mReachRedLevels;
    DeliveryList mReachLevel;
    size_t mTempIndex = 0;
    std::shared_ptr<DeliveryProperty> mCoutDownDeliveryProperty;
    int32_t mRecord = -1;
    engine::OrderedMap<std::string, TaskPtr> mUseTaskMap;
    engine::Ref<engine::Transform> _ornamentRoot;
    engine::OrderedMap<std::string, std::string> mOwnOramentMap;
    int32_t mAllReachOrnamentLevelCount = 0;
    const OrnamentCfg* mCfg = nullptr;
    const OrnamentCfg* mOcfg = nullptr;
};
