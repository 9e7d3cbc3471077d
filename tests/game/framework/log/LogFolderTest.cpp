// Pruning of the log folder: the newest log files by last write stay, the current one always among
// them, and nothing but log files is ever removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/log/LogFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {
class LogFolderTest : public ::testing::Test {
protected:
    // A log file written `minutesAgo` minutes ago.
    void AddLog(const std::string& name, int minutesAgo) {
        testsupport::WriteAllText(dir / name, name);
        fs::last_write_time(dir / name, now - std::chrono::minutes(minutesAgo));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names = dir.Entries();
        std::sort(names.begin(), names.end());
        return names;
    }
    testsupport::TempFolder dir;
    const fs::file_time_type now = fs::file_time_type::clock::now();
};
}  // namespace

TEST_F(LogFolderTest, KeepsTheNewestByLastWriteAndTheCurrentOne) {
    // Names that sort against their age (the stamp has no leading zeros), so only the write time can tell.
    for (int i = 0; i < 12; ++i) AddLog("log_2024_" + std::to_string(i + 1) + "_1.txt", i);
    AddLog("log_current.txt", 100);  // the oldest write time, still kept
    AddLog("notes.txt", 200);
    AddLog("log_backup.json", 200);
    fs::create_directories(dir / "log_folder.txt");

    EXPECT_EQ(LogFolder::PruneOldLogs(dir.str(), dir / "log_current.txt", 4), 9u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"log_2024_1_1.txt", "log_2024_2_1.txt", "log_2024_3_1.txt",
                                                 "log_backup.json", "log_current.txt", "log_folder.txt",
                                                 "notes.txt"}));
}

TEST_F(LogFolderTest, AFolderWithinTheLimitIsLeftAlone) {
    for (int i = 0; i < 9; ++i) AddLog("log_" + std::to_string(i) + ".txt", i);
    EXPECT_EQ(LogFolder::PruneOldLogs(dir.str(), dir / "log_new.txt"), 0u);
    EXPECT_EQ(dir.Entries().size(), 9u);
    AddLog("log_new.txt", 0);
    AddLog("log_newer.txt", 0);
    EXPECT_EQ(LogFolder::PruneOldLogs(dir.str(), dir / "log_newer.txt"), 1u);
    EXPECT_FALSE(fs::exists(dir / "log_8.txt"));
    EXPECT_EQ(dir.Entries().size(), LogFolder::kKeptLogFiles);
}

TEST_F(LogFolderTest, AMissingFolderRemovesNothing) {
    EXPECT_EQ(LogFolder::PruneOldLogs(dir / "none", dir / "none/log_a.txt"), 0u);
}
