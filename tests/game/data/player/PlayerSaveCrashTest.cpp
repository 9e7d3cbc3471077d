// Kills a playing process in the middle of its saves, again and again, and checks that the store always
// holds one whole, readable save: the previous one or a later one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "PlayerTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 40;
constexpr int kMaxSavesPerChild = 100000;  // a bound in case the parent never kills

// The child: a launch on the folder (resuming the save on disk), then a coin and a graduate more before
// every pause, until killed.
[[noreturn]] void RunPlayer(const std::string& folder, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    {
        engine::Engine engine{engine::EngineOptions{.assetsDir = folder, .dataDir = folder}};
        engine::HostBridge::Attach(nullptr);
        engine::SceneObject::Create("App")->AddComponent<App>();
        auto tables = playertest::DefaultTables();
        DataManager::CustomLoader = [&tables](const std::string& name) { return tables[name]; };
        ConfigManager::Instance().Create();
        PlayerData& player = PlayerData::Instance();
        player.Create();
        const char ready = 1;
        if (::write(readyFd, &ready, 1) != 1) ::_exit(3);
        for (int i = 0; i < kMaxSavesPerChild; ++i) {
            player.ChangedCoin(1, false, false);
            player.AddGraduatesStudents({1});
            engine.NotifyPause(true);
        }
    }
    ::_exit(0);
}

bool WaitForByte(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

void RunAndKill(const std::string& folder, std::chrono::microseconds runFor) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        RunPlayer(folder, fds[1]);
    }
    ::close(fds[1]);
    bool ready = WaitForByte(fds[0]);
    ::close(fds[0]);
    if (ready) std::this_thread::sleep_for(runFor);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ready) << "the player never became ready";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the player stopped on its own: " << status;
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
        RunAndKill(dir.str(), std::chrono::microseconds(runMicros(rng)));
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
