// Kills a playing process in the middle of its saves, again and again, and checks that the store always
// holds one whole, readable save: the previous one or a later one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "PlayerTestSupport.h"
#include "support/ForkAndKill.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 40;
constexpr int kMaxSavesPerChild = 100000;  // a bound in case the parent never kills

// The child: a launch on the folder (resuming the save on disk), then a coin and a graduate more before
// every pause, until killed.
void RunPlayer(const std::string& folder, const std::function<void()>& signalReady) {
    engine::Engine engine{engine::EngineOptions{.assetsDir = folder, .dataDir = folder}};
    engine::HostBridge::Attach(nullptr);
    engine::SceneObject::Create("App")->AddComponent<App>();
    auto tables = playertest::DefaultTables();
    DataManager::CustomLoader = [&tables](const std::string& name) { return tables[name]; };
    ConfigManager::Instance().Create();
    PlayerData& player = PlayerData::Instance();
    player.Create();
    signalReady();
    for (int i = 0; i < kMaxSavesPerChild; ++i) {
        player.ChangedCoin(1, false, false);
        player.AddGraduatesStudents({1});
        engine.NotifyPause(true);
    }
}

// The coins of the save on disk after checking that it is whole and readable; -1 before the first save.
long CheckWholeSave(const std::string& folder) {
    if (!fs::exists(fs::path(folder) / engine::SettingsStore::kFileName)) return -1;
    engine::SettingsStore store(folder);
    const std::string text = store.GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY);
    EXPECT_FALSE(text.empty()) << "the store lost the save";
    PlayerProperty saved;
    std::string error;
    EXPECT_TRUE(PlayerSaveJson::Read(text, saved, error)) << error;
    EXPECT_EQ(saved.Coin, engine::Decimal(saved.GraduatesNums()) + 300) << "a save mixing two moments";
    return static_cast<long>(saved.Coin.ToInt64());
}

}  // namespace

TEST(PlayerSaveCrashTest, AKillAtAnyMomentLeavesTheLastOrANewerSaveWhole) {
    testsupport::TempFolder dir;
    std::mt19937 rng(20240615);
    std::uniform_int_distribution<int> runMicros(2000, 80000);
    long last = -1;
    for (int round = 0; round < kRounds; ++round) {
        const std::string folder = dir.str();
        testsupport::ForkAndKill([&folder](const auto& signalReady) { RunPlayer(folder, signalReady); },
                                 std::chrono::microseconds(runMicros(rng)), "player");
        if (HasFatalFailure()) return;
        const long coins = CheckWholeSave(dir.str());
        ASSERT_GE(coins, last) << "an older save came back in round " << round;
        last = coins;
    }
    EXPECT_GT(last, 300) << "no save ever landed, so nothing was tested";
    std::printf("%ld saves landed over %d kills\n", last - 300, kRounds);
    for (const std::string& name : dir.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "a reload found damage: " << name;
    }
}
