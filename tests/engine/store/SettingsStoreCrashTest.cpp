// Kills a saving process at random moments and checks that settings.json is always one whole save:
// the previous one or a later one, never a mix or a torn file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>

#include "support/ForkAndKill.h"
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
void RunSaver(const std::string& folder, const std::function<void()>& signalReady) {
    SettingsStore store(folder);
    long n = store.GetInt("n", -1);
    signalReady();
    for (int i = 0; i < kMaxSavesPerChild; ++i) {
        ++n;
        store.SetInt("n", static_cast<int>(n));
        store.SetString("save", ValueFor(n));
        if (!store.Save()) ::_exit(2);
    }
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
        const std::string folder = dir.str();
        testsupport::ForkAndKill([&folder](const auto& signalReady) { RunSaver(folder, signalReady); },
                                 std::chrono::microseconds(runMicros(rng)), "saver");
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
