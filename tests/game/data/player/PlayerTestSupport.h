// Shared by the player-data tests: an engine on a simulated clock over a temporary folder (assets and
// data), the application object with a host that never answers (so its start-up never builds the game),
// small design tables served from memory, a restartable player data and a recorder of bus events.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/DataManager.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerSaveJson.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HostBridge.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "framework/app/App.h"
#include "framework/app/GameComponents.h"
#include "framework/core/PEventSystem.h"
#include "guide/TaskMgr.h"
#include "screens/main/UITopNotice.h"
#include "support/TempFolder.h"

namespace playertest {

// 2024-06-15 12:00:00 UTC.
inline constexpr int64_t kStartUnix = 1'718'452'800;
inline constexpr float kFrame = 1.0f / 30;

// Tables small enough to reason about. Ornaments: desk and house owned by default (income [1, 600]
// and [2, 20]), desk_2 offered at popularity 100 (delivery 30 s), tree not owned. Staff: teacher 1
// hired by default, teacher 2 hireable at popularity 50, the repairman (3 charges per 300 s at level
// 0, 4 per 200 s at level 1). Cars 1001 and 1002 (5 popularity each), 1003 at popularity 60.
inline std::map<std::string, std::string> DefaultTables() {
    return {
        {"GameConfig", R"([
            {"Key": "MAX_BOOST_TIME", "FloatValue": 60}, {"Key": "MAX_LEAFLET_CNT", "IntValue": 10},
            {"Key": "LEAFLET_RECOVER_TIME", "IntValue": 60}, {"Key": "BORN_BASE_COIN", "IntValue": 300},
            {"Key": "BORN_BASE_POPULARITY", "IntValue": 0}, {"Key": "BORN_BASE_MININCOME", "IntValue": 30},
            {"Key": "DRIVESCHOOLRANK_COUNT", "IntValue": 3}, {"Key": "DRIVESCHOOLRANK_CD", "FloatValue": 600},
            {"Key": "DRIVERANK_STAGE", "IntArray": [1, 3, 8, 15]},
            {"Key": "DRIVESCHOOLRANK_ADDSPEED", "FloatArray": [0.3, 0.2, 0.1, 0.05]},
            {"Key": "BOOST_SPEED", "FloatValue": 1}, {"Key": "MAGNETOKING_MAKE_SLOW_SPEED", "FloatValue": 0.5}])"},
        {"UnlockCondition",
         R"([{"ID": 1}, {"ID": 2, "NeedPopularity": 100}, {"ID": 3, "NeedPopularity": 50}])"},
        {"Ornament", R"([
            {"IsShowTopNotice": 1, "ID": "desk_1", "RootName": "desk", "Level": 1, "IsDefaultOwn": 1, "UnlockCondition": 1, "Reward": [1, 600]},
            {"IsShowTopNotice": 1, "ID": "desk_2", "RootName": "desk", "Level": 2, "UnlockCondition": 2, "DeliveryTime": 30, "Reward": [1, 800]},
            {"IsShowTopNotice": 1, "ID": "house_1", "RootName": "house", "Level": 1, "IsDefaultOwn": 1, "UnlockCondition": 1, "Reward": [2, 20]},
            {"IsShowTopNotice": 1, "ID": "tree_1", "RootName": "tree", "Level": 1, "UnlockCondition": 1},
            {"IsShowTopNotice": 1, "ID": "tree_2", "RootName": "tree", "Level": 2, "UnlockCondition": 1},
            {"IsShowTopNotice": 1, "ID": "trafficecone_1", "RootName": "trafficecone", "Level": 1, "UnlockCondition": 1}])"},
        {"Staff", R"([
            {"IsShowTopNotice": 1, "ID": 1000, "Type": 1, "Level": 0, "IsDefaultOwn": 1, "LevelUpCondition": 1},
            {"IsShowTopNotice": 1, "ID": 1001, "Type": 1, "Level": 1, "LevelUpTime": 10}, {"IsShowTopNotice": 1, "ID": 1002, "Type": 1, "Level": 2, "LevelUpTime": 30},
            {"IsShowTopNotice": 1, "ID": 2000, "Type": 2, "Level": 0, "LevelUpCondition": 3}, {"IsShowTopNotice": 1, "ID": 2001, "Type": 2, "Level": 1},
            {"IsShowTopNotice": 1, "ID": 2002, "Type": 2, "Level": 2},
            {"IsShowTopNotice": 1, "ID": 101000, "Type": 101, "Level": 0, "LevelUpCondition": 1}, {"IsShowTopNotice": 1, "ID": 101001, "Type": 101, "Level": 1},
            {"IsShowTopNotice": 1, "ID": 102000, "Type": 102, "Level": 0, "LevelUpCondition": 1, "RepairCount": 3, "RecoverRepairTime": 300},
            {"IsShowTopNotice": 1, "ID": 102001, "Type": 102, "Level": 1, "RepairCount": 4, "RecoverRepairTime": 200}])"},
        {"Car", R"([
            {"IsShowTopNotice": 1, "ID": 1001, "UnlockPopularity": 0, "IsShowRedDot": 1, "RewardPopularity": 5},
            {"IsShowTopNotice": 1, "ID": 1002, "UnlockPopularity": 0, "IsShowRedDot": 1, "RewardPopularity": 5},
            {"IsShowTopNotice": 1, "ID": 1003, "UnlockPopularity": 60, "IsShowRedDot": 1, "RewardPopularity": 20, "Reward": [2, 10]}])"},
        {"Student",
         R"([{"IsShowTopNotice": 1, "ID": 1, "UnlockCondition": 1}, {"IsShowTopNotice": 1, "ID": 2, "UnlockCondition": 2}, {"IsShowTopNotice": 1, "ID": 3, "UnlockCondition": 3}])"},
        {"GuideTask", R"([{"ID": 1001, "TaskType": 3}, {"ID": 1002, "TaskType": 22}])"},
        {"Achievement", R"([
            {"ID": 1, "TaskID": 11, "TaskType": 22, "TaskParameter": 3},
            {"ID": 0, "TaskID": 12, "TaskType": 3, "TaskParameter": 0},
            {"ID": 2, "TaskID": 21, "TaskType": 3, "TaskParameter": 1000},
            {"ID": 0, "TaskID": 22, "TaskType": 14, "TaskParameter": 0}])"},
        {"System", R"([{"ID": 9}, {"ID": 13, "OpenViewAfterUnlock": "UISignIn", "LockTips": "签到暂未开放"},
            {"ID": 2, "OpenViewAfterUnlock": "UIDriveManager"}, {"ID": 4, "OpenViewAfterUnlock": "UIMissing"}])"},
    };
}

// Records every delivery of the events it follows, with the parameters.
class EventRecorder : public IPEventHandler {
public:
    struct Entry {
        PEvent evt;
        ObjectArray params;
    };
    explicit EventRecorder(std::vector<PEvent> events) : events_(std::move(events)) {
        for (PEvent evt : events_) PEventSystem::Instance().RegisterEvent(evt, this, engine::Owner::None());
    }
    ~EventRecorder() override {
        if (PEventSystem::HasInstance()) PEventSystem::Instance().UnRegisterEvents(this);
    }
    bool OnEvent(PEvent evt, const PEventInfo& info) override {
        entries.push_back({evt, info.param});
        return false;
    }
    std::vector<PEvent> Events() const {
        std::vector<PEvent> out;
        for (const Entry& e : entries) out.push_back(e.evt);
        return out;
    }
    size_t Count(PEvent evt) const {
        size_t n = 0;
        for (const Entry& e : entries) n += e.evt == evt ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries;

private:
    std::vector<PEvent> events_;
};

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        auto clock = std::make_unique<engine::SimulatedClock>(kStartUnix * 1000);
        clock_ = clock.get();
        engine_.SetClock(std::move(clock));
        engine::HostBridge::Attach(nullptr);  // the start-up waits for the host for ever
        app_ = engine::SceneObject::Create("App")->AddComponent<App>();
        for (const char* view : {"View/UITopNotice.json", "View/UINoticeUnlock.json", "View/UIToast.json"})
            CopyRealAsset(view);
        tables = DefaultTables();
        DataManager::CustomLoader = [this](const std::string& name) {
            auto it = tables.find(name);
            return it == tables.end() ? std::string() : it->second;
        };
    }
    ~PlayerFixture() override {
        if (PlayerData::HasInstance()) PlayerData::Instance().Dispose();
        if (ConfigManager::HasInstance()) ConfigManager::Instance().Dispose();
        DataManager::CustomLoader = nullptr;
        engine::Resources::UnloadAll();
        engine::HostBridge::Detach();
    }

    // The design tables, then the player data.
    void Start() {
        ConfigManager::Instance().Create();
        PlayerData::Instance().Create();
    }
    // A new launch on the same store: the manager of this run is gone, the next one reads the save.
    void Restart() {
        PlayerData::Instance().Dispose();
        PlayerData::Instance().Create();
    }
    static PlayerData& Player() { return PlayerData::Instance(); }
    static PlayerProperty& Info() { return *PlayerData::Instance().Info(); }
    static RuntimeProperty& Runtime() { return *PlayerData::Instance().RuntimeInfo(); }
    static engine::SettingsStore& Store() { return engine::SettingsStore::Instance(); }
    static std::string Stored() { return Store().GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY); }
    static void SetStored(const std::string& text) {
        Store().SetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY, text);
    }
    // The stored save as a record; fails the test when it cannot be read.
    static PlayerProperty StoredRecord() {
        PlayerProperty record;
        std::string error;
        EXPECT_TRUE(PlayerSaveJson::Read(Stored(), record, error)) << error;
        return record;
    }

    int64_t Now() const { return app_->NowUnixTime(); }
    // Frames of 1/30 s: the frame time runs and the clock with it.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }
    // Time passes on the clock without a frame (the game in the background, or a slow frame).
    void Advance(double seconds) { clock_->Advance(seconds); }
    // Unix seconds of a local date and time.
    static int64_t LocalUnix(int year, int month, int day, int hour = 12) {
        engine::DateTime date;
        date.year = year, date.month = month, date.day = day, date.hour = hour;
        date.kind = engine::DateTime::Kind::Local;
        return date.ToUnixSeconds();
    }
    void WriteAsset(const std::string& relative, std::string_view text) const {
        const std::filesystem::path file = std::filesystem::path(folder_.str()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The game's own file of that relative path, copied into this test's assets.
    void CopyRealAsset(const std::string& relative) const {
        WriteAsset(relative, testsupport::ReadAll(std::string(DS_ASSETS_DIR) + "/" + relative));
    }
    // The unlock items the banner queue holds, oldest first (its head is the banner on screen).
    static std::vector<Item> QueuedNotices() {
        const UITopNotice* banner = UITopNotice::Instance();
        return banner != nullptr ? banner->NoticeItems() : std::vector<Item>{};
    }
    // The queued items from index `from` on.
    static std::vector<Item> QueuedSince(size_t from) {
        const std::vector<Item> all = QueuedNotices();
        return from < all.size() ? std::vector<Item>(all.begin() + static_cast<long>(from), all.end())
                                 : std::vector<Item>{};
    }

    std::map<std::string, std::string> tables;  // table name -> JSON text, read at first use

private:
    testsupport::TempFolder folder_;

protected:
    engine::Engine engine_{engine::EngineOptions{.assetsDir = folder_.str(), .dataDir = folder_.str()}};
    engine::SimulatedClock* clock_ = nullptr;
    App* app_ = nullptr;
};

template <class T>
T Param(const EventRecorder::Entry& entry, size_t i) {
    return ParamAt<T>(entry.params, i);
}

}  // namespace playertest
