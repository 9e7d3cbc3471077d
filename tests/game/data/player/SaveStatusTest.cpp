// The save status the player will be told about: it follows the store, and the console hears of a
// change once, not at every failing save.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "data/player/SaveStatus.h"
#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace {
// Real settings stores are made to fail by blocking their paths, while the captured stderr is
// searched for the status lines by prefix. The fixture starts watching before a test creates its
// store and stops after that store is gone. Each test then compares the status, its problem text
// and the number of lines printed.
size_t CountLines(const std::string& text, const std::string& prefix) {
    size_t n = 0;
    std::istringstream in(text);
    // rfind at position 0 matches only at the start of the line, and the resulting bool adds 0 or
    // 1.
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

class SaveStatusTest : public ::testing::Test {
protected:
    SaveStatusTest() {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);  // only the status lines reach stderr
        SaveStatus::Watch();
    }
    ~SaveStatusTest() override { SaveStatus::Unwatch(); }
    testsupport::TempFolder dir;
};

constexpr const char* kStopped = "drivingschool: progress is not being saved: ";
constexpr const char* kResumed = "drivingschool: progress is being saved again";
}  // namespace

TEST_F(SaveStatusTest, SaysOnceWhenSavingStopsAndOnceWhenItWorksAgain) {
    const std::string folder = dir / "data";
    // A plain file in the folder's place makes every save fail, whatever rights the user running
    // the tests has.
    testsupport::WriteAllText(folder, "a file where the data folder should be");
    engine::SettingsStore store(folder);
    // Creating the store on the blocked path does not change the status yet; the first failing
    // Save does.
    EXPECT_TRUE(SaveStatus::IsProgressSaved());

    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) store.Save();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(SaveStatus::IsProgressSaved());
    EXPECT_NE(SaveStatus::Problem().find(folder), std::string::npos) << SaveStatus::Problem();
    EXPECT_EQ(CountLines(said, kStopped), 1u) << said;
    EXPECT_NE(said.find(SaveStatus::Problem()), std::string::npos) << said;

    // With the obstacle gone the same store can save again. The second Save shows that the
    // recovery is told once too.
    std::filesystem::remove(folder);
    testing::internal::CaptureStderr();
    store.Save();
    store.Save();
    said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SaveStatus::IsProgressSaved());
    EXPECT_TRUE(SaveStatus::Problem().empty());
    EXPECT_EQ(CountLines(said, kResumed), 1u) << said;
    EXPECT_EQ(CountLines(said, kStopped), 0u) << said;
}

TEST_F(SaveStatusTest, AFileThatCannotBeReadIsToldAtLoad) {
    // A directory under the settings file's name cannot be read as a file. The store loads in its
    // constructor, so the capture has to start before it, and no Save is needed for the status to
    // change.
    std::filesystem::create_directories(dir / engine::SettingsStore::kFileName);
    testing::internal::CaptureStderr();
    engine::SettingsStore store(dir.str());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(SaveStatus::IsProgressSaved());
    EXPECT_NE(SaveStatus::Problem().find("not saved over"), std::string::npos) << SaveStatus::Problem();
    EXPECT_EQ(CountLines(said, kStopped), 1u) << said;
}
