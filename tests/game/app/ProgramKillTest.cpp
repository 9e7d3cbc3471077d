// Kills the running game (the school playing headless, saving as it goes) at random moments, again and
// again on one data folder, and checks that every kill leaves a whole, readable save that the next
// launch takes up without setting anything aside as damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "data/player/PlayerData.h"
#include "data/player/PlayerSaveJson.h"
#include "engine/store/SettingsStore.h"
#include "support/ForkAndKill.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 12;

// The child becomes the game: a headless run long enough never to end on its own.
void RunGame(const std::string& folder, const std::function<void()>& signalReady) {
    signalReady();
    ::execl(DS_GAME_BINARY, DS_GAME_BINARY, "--headless", "--frames", "100000000", "--data", folder.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(4);  // exec failed: the parent sees a child that stopped on its own
}

// Whether the folder holds a save, after checking that what it holds is whole and readable.
bool CheckWholeSave(const std::string& folder) {
    if (!fs::exists(fs::path(folder) / engine::SettingsStore::kFileName)) return false;
    engine::SettingsStore store(folder);
    EXPECT_EQ(store.saveHealth(), engine::SettingsStore::SaveHealth::Ok) << store.saveProblem();
    const std::string text = store.GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY);
    if (text.empty()) return false;
    PlayerProperty saved;
    std::string error;
    EXPECT_TRUE(PlayerSaveJson::Read(text, saved, error)) << error;
    return true;
}

}  // namespace

// One whole run past the first auto-save (300 s of play, 9000 frames), ended as a quit: the rounds
// below then start from a save, so each kill can land in the middle of writing one however slowly the
// build runs the frames (a sanitizer build needs more than the longest round for the first save).
void PlayPastTheFirstSave(const std::string& folder) {
    const std::string command =
        std::string(DS_GAME_BINARY) + " --headless --frames 9100 --data \"" + folder + "\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(CheckWholeSave(folder));
}

TEST(ProgramKillTest, KillingTheRunningSchoolAtAnyMomentLeavesAWholeSave) {
    testsupport::TempFolder dir;
    PlayPastTheFirstSave(dir.str());
    if (HasFatalFailure()) return;
    std::mt19937 rng(20261227);
    std::uniform_int_distribution<int> runMillis(150, 1500);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string folder = dir.str();
        testsupport::ForkAndKill([&folder](const auto& signalReady) { RunGame(folder, signalReady); },
                                 std::chrono::milliseconds(runMillis(rng)), "game");
        if (HasFatalFailure()) return;
        EXPECT_TRUE(CheckWholeSave(folder)) << "the kill left no save behind";
    }
    for (const std::string& name : dir.Entries()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "a launch found damage: " << name;
    }
}
