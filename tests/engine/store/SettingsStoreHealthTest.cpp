// Whether saves reach storage: a folder that cannot be written makes each save fail without touching
// what is stored, every save tries again, and the listener hears each change once, not each save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;
using Health = SettingsStore::SaveHealth;

namespace {
// The fixture subscribes to health changes for the length of one test and collects them in
// `heard`, so a test can compare the whole sequence of changes with what the store reports at the
// moment. A test puts an obstacle in the temporary folder, before or after it builds a store, then
// saves and compares health, problem text and the bytes on disk. The listener is set on the class,
// not on one store, so it is in place before the first store exists and also hears a change raised
// while loading.
class SettingsHealthTest : public ::testing::Test {
protected:
    SettingsHealthTest() {
        SettingsStore::SetHealthListener([this](const SettingsStore& s) { heard.push_back(s.saveHealth()); });
    }
    // The listener holds `this`, so it is taken off before the members go; left set, a later
    // change would push into a destroyed vector.
    ~SettingsHealthTest() override { SettingsStore::SetHealthListener(nullptr); }

    TempFolder dir;
    testsupport::LogCapture log;
    std::vector<Health> heard;
};
}  // namespace

// A data folder path that names a file: the same failure as root, unlike permission bits.
TEST_F(SettingsHealthTest, EverySaveTriesAgainAndTheListenerHearsOnlyChanges) {
    const std::string folder = dir / "data";
    testsupport::WriteAllText(folder, "a file, not a folder");
    SettingsStore store(folder);
    EXPECT_EQ(store.saveHealth(), Health::Ok);  // nothing there to read: an empty store
    store.SetString("progress", "1");
    // Health turns from Ok to Failing at the first of the three saves and stays there, which is
    // why `heard` gets one entry.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveHealth(), Health::Failing);
    EXPECT_NE(store.saveProblem().find(folder), std::string::npos) << store.saveProblem();
    EXPECT_EQ(heard, std::vector<Health>{Health::Failing});

    fs::remove(folder);
    // No entry is set again: the store kept "progress" in memory through the failures, and this
    // save also creates the folder.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saveHealth(), Health::Ok);
    EXPECT_TRUE(store.saveProblem().empty());
    EXPECT_EQ(heard, (std::vector<Health>{Health::Failing, Health::Ok}));
    EXPECT_EQ(SettingsStore(folder).GetString("progress"), "1");
}

TEST_F(SettingsHealthTest, FailedSaveLeavesTheStoredFileWhole) {
    {
        SettingsStore first(dir.str());
        first.SetString("progress", "saved");
        ASSERT_TRUE(first.Save());
    }
    const std::string before = testsupport::ReadAll(dir / SettingsStore::kFileName);
    SettingsStore store(dir.str());
    fs::create_directories(dir / (std::string(SettingsStore::kFileName) + ".tmp"));  // as a full disk would
    store.SetString("progress", "newer");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveHealth(), Health::Failing);
    EXPECT_EQ(testsupport::ReadAll(dir / SettingsStore::kFileName), before);
}

TEST_F(SettingsHealthTest, ReadOnlyFolderKeepsWhatIsSaved) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the file-as-folder case covers it";
    {
        SettingsStore first(dir.str());
        first.SetString("progress", "saved");
        ASSERT_TRUE(first.Save());
    }
    const std::string before = testsupport::ReadAll(dir / SettingsStore::kFileName);
    // Read and search rights remain, so the store below still loads the file; only the save fails,
    // which gives Failing and not Blocked.
    fs::permissions(dir.str(), fs::perms::owner_read | fs::perms::owner_exec);
    SettingsStore store(dir.str());
    store.SetString("progress", "newer");
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveHealth(), Health::Failing);
    EXPECT_NE(store.saveProblem().find("Permission denied"), std::string::npos) << store.saveProblem();
    // The checks above are EXPECT, so even when one fails this line still runs and gives the
    // folder its rights back.
    fs::permissions(dir.str(), fs::perms::owner_all);
    EXPECT_EQ(testsupport::ReadAll(dir / SettingsStore::kFileName), before);
}

TEST_F(SettingsHealthTest, UnreadableFileIsHeardAtLoad) {
    fs::create_directories(dir / SettingsStore::kFileName);
    SettingsStore store(dir.str());
    EXPECT_EQ(heard, std::vector<Health>{Health::Blocked});
    // The refused save leaves the health at Blocked, so the listener hears nothing new.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(heard, std::vector<Health>{Health::Blocked});
}
