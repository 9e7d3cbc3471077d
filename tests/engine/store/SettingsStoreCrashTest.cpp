// Kills a saving process at random moments and checks that settings.json is always one whole save:
// the previous one or a later one, never a mix or a torn file.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "support/TempFolder.h"
#include "engine/store/SettingsStore.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
constexpr int kRounds = 30;
constexpr int kMaxSavesPerChild = 100000;  // a bound in case the parent never kills

// About 96 KiB that names its save number on every line, so pieces of two saves cannot pass as one.
std::string ValueFor(long n) {
    const std::string line = "save " + std::to_string(n) + " \xC3\xA9\xF0\x9F\x9A\x97 \"quoted\" back\\slash\n";
    std::string value;
    value.reserve(96 * 1024 + line.size());
    while (value.size() < 96 * 1024) value += line;
    return value;
}

// The child: resume from what is on disk, tell the parent it is saving, then save new values until killed.
[[noreturn]] void RunSaver(const std::string& folder, int readyFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    SettingsStore store(folder);
    long n = store.GetInt("n", -1);
    const char ready = 1;
    if (::write(readyFd, &ready, 1) != 1) ::_exit(3);
    for (int i = 0; i < kMaxSavesPerChild; ++i) {
        ++n;
        store.SetInt("n", static_cast<int>(n));
        store.SetString("save", ValueFor(n));
        if (!store.Save()) ::_exit(2);
    }
    ::_exit(0);
}

bool WaitForByte(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

// Forks a saver, lets it run for `runFor` after it is ready, then kills it.
void RunAndKill(const std::string& folder, std::chrono::microseconds runFor) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        RunSaver(folder, fds[1]);
    }
    ::close(fds[1]);
    bool ready = WaitForByte(fds[0]);
    ::close(fds[0]);
    if (ready) std::this_thread::sleep_for(runFor);
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ready) << "the saver never became ready";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver stopped on its own: " << status;
}

// The save number on disk after checking the file is one whole save; -1 while none has landed.
long CheckWholeSave(const std::string& path) {
    if (!fs::exists(path)) return -1;
    const auto json = nlohmann::ordered_json::parse(testsupport::ReadAll(path), nullptr, false);
    EXPECT_TRUE(json.is_object()) << "settings.json is torn or not JSON";
    if (!json.is_object() || !json.contains("n") || !json.contains("save")) return -2;
    const long n = std::stol(json["n"].get<std::string>());
    EXPECT_EQ(json["save"].get<std::string>(), ValueFor(n)) << "save " << n << " is not whole";
    return n;
}
}  // namespace

TEST(SettingsStoreCrashTest, KilledSaverAlwaysLeavesOneWholeSave) {
    TempFolder dir;
    const std::string path = dir / SettingsStore::kFileName;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> runMicros(500, 30000);
    long last = -1;
    int killedMidWrite = 0;
    for (int round = 0; round < kRounds; ++round) {
        RunAndKill(dir.str(), std::chrono::microseconds(runMicros(rng)));
        if (HasFatalFailure()) return;
        const long n = CheckWholeSave(path);
        ASSERT_NE(n, -2) << "round " << round;
        ASSERT_GE(n, last) << "an older save came back in round " << round;
        if (fs::exists(path + ".tmp")) ++killedMidWrite;
        last = n;
    }
    EXPECT_GT(last, 0) << "no save ever landed, so nothing was tested";
    for (const std::string& name : dir.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "a reload found damage: " << name;
    }
    RecordProperty("saves", static_cast<int>(last + 1));
    RecordProperty("killedMidWrite", killedMidWrite);
    std::printf("%ld saves landed; %d of %d kills left a half-written temporary\n", last + 1, killedMidWrite,
                kRounds);
}
