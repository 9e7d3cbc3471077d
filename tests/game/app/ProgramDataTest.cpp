// The program over a hostile data folder: damaged, unreadable or odd settings files, a folder that
// cannot be written, the log folder's bound, and two headless runs that show the time away between them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/runtime/DateTime.h"
#include "framework/log/LogUtil.h"
#include "support/TempFolder.h"

using programtest::CountLines;
using programtest::RunGame;
using programtest::RunResult;
namespace fs = std::filesystem;

namespace {
// Prepares a temporary data folder, runs the game on it as a separate process, and judges the run
// by its exit code, its printed lines and the files it leaves. Settings that can be read but not
// used are expected to be set aside and replaced, while settings that cannot be read must stay in
// place, with one notice that progress is not saved. The last tests launch the game repeatedly on
// one folder and fix its clock with --start-time, which makes log names and time away predictable.
constexpr const char* kSaveKey = "com.vorbe.sim";
// CountLines matches this at the start of a line, so the reason that follows it may differ from
// case to case.
constexpr const char* kNotSaved = "drivingschool: progress is not being saved: ";

std::string SettingsPath(const testsupport::TempFolder& data) {
    return data / "settings.json";
}

// Names of the copies the game set aside. The search from position 0 accepts the prefix only at
// the start of a name.
std::vector<std::string> CorruptCopies(const testsupport::TempFolder& data) {
    std::vector<std::string> names;
    for (const std::string& name : data.Entries()) {
        if (name.rfind("settings.json.corrupt-", 0) == 0) names.push_back(name);
    }
    return names;
}

// The player's save as the settings file holds it; an empty object when there is none.
nlohmann::json StoredSave(const testsupport::TempFolder& data) {
    // The save is JSON text held as a string inside the settings JSON, so it is parsed twice.
    // Passing false turns parse exceptions off: broken settings give a discarded value, which is
    // not an object and so counts as no save.
    const auto settings = nlohmann::json::parse(testsupport::ReadAll(SettingsPath(data)), nullptr, false);
    if (!settings.is_object() || !settings.contains(kSaveKey)) return nlohmann::json::object();
    // The value under the key has to be a string, or get() throws, so this is called on settings
    // the game has written, not on the damaged contents.
    return nlohmann::json::parse(settings[kSaveKey].get<std::string>(), nullptr, false);
}

// The name becomes the end of the test's name, so it may hold only letters, digits and
// underscores; the content is written to the file as it is.
struct DamagedCase {
    const char* name;
    std::string content;
};

class DamagedSettingsRunTest : public ::testing::TestWithParam<DamagedCase> {};

// Something in the settings file's place that cannot be read; each works the same as root.
struct UnreadableCase {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture anything and work from
    // the path alone.
    void (*make)(const std::string& path);
};

class UnreadableSettingsRunTest : public ::testing::TestWithParam<UnreadableCase> {};
}  // namespace

TEST_P(DamagedSettingsRunTest, StartsAfreshAndKeepsTheDamagedFileAside) {
    testsupport::TempFolder data;
    testsupport::WriteAllText(SettingsPath(data), GetParam().content);
    const RunResult r = RunGame("--headless --frames 30 --data " + data.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> copies = CorruptCopies(data);
    ASSERT_EQ(copies.size(), 1u) << r.output;
    // The copy must hold the damaged text unchanged, so that nothing the player had is lost.
    EXPECT_EQ(testsupport::ReadAll(data / copies[0]), GetParam().content);
    EXPECT_TRUE(StoredSave(data).contains("Coin")) << "the fresh start is saved at quit";
    EXPECT_EQ(CountLines(r.output, kNotSaved), 0u) << r.output;
}

// 1e400 and 7E777 follow the JSON grammar but are too large for a double, so they fail in another
// way than the truncated text does. The wrong-types case parses as an object and is damaged only
// because a number stands where the save's text belongs.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedSettingsRunTest,
                         ::testing::Values(DamagedCase{"NumberTooLarge", R"({"n": 1e400})"},
                                           DamagedCase{"NumberTooLargeUpperCase",
                                                       R"({"com.vorbe.sim": "x", "n": 7E777})"},
                                           DamagedCase{"NotAnObject", R"(["com.vorbe.sim"])"},
                                           DamagedCase{"WrongTypes", R"({"com.vorbe.sim": 5, "kept": "x"})"},
                                           DamagedCase{"Truncated", R"({"com.vo)"}, DamagedCase{"Empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save text with a number out of range in a sound settings file: kept under its own key, the run
// goes on.
TEST(ProgramDataTest, SaveTextWithANumberOutOfRangeIsKeptAndTheRunGoesOn) {
    testsupport::TempFolder data;
    // The outer file parses, and only the text inside the string holds the oversized number, so
    // the fault lies in the save and not in the settings file.
    testsupport::WriteAllText(SettingsPath(data), R"({"com.vorbe.sim": "{\"Coin\": 7E777}"})");
    const RunResult r = RunGame("--headless --frames 30 --data " + data.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto settings = nlohmann::json::parse(testsupport::ReadAll(SettingsPath(data)));
    EXPECT_EQ(settings["com.vorbe.sim.unreadable"], "{\"Coin\": 7E777}");
}

TEST_P(UnreadableSettingsRunTest, IsLeftInPlaceAndThePlayerIsToldOnce) {
    testsupport::TempFolder data;
    GetParam().make(SettingsPath(data));
    // symlink_status looks at the link itself. Following the looped link would give an error
    // instead of a type to compare.
    const auto kindBefore = fs::symlink_status(SettingsPath(data)).type();
    // 9100 frames of 1/30 s are about 303 s of play, past the auto-save at 300 s, so two saves are
    // refused but only one notice may appear. The bound of 30 s turns a run stuck on the FIFO into
    // exit code 137.
    const RunResult r =
        RunGame("--headless --frames 9100 --data " + data.str(), 30);  // a timed save and the quit
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountLines(r.output, kNotSaved), 1u) << r.output;
    EXPECT_NE(r.output.find("cannot be read"), std::string::npos) << r.output;
    EXPECT_EQ(fs::symlink_status(SettingsPath(data)).type(), kindBefore);
    EXPECT_TRUE(CorruptCopies(data).empty());
}

// Opening a FIFO to read normally waits for a writer, a folder has no text to read, and a looped
// link never resolves. None of this depends on permissions.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UnreadableSettingsRunTest,
    ::testing::Values(
        UnreadableCase{"Fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        UnreadableCase{"Folder", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
        UnreadableCase{"SymlinkLoop",
                       [](const std::string& p) {
                           // Each link points to the other, so resolving either one fails.
                           fs::create_symlink(p + ".loop", p);
                           fs::create_symlink(p, p + ".loop");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramDataTest, SettingsWithoutReadPermissionAreLeftAndNotSavedOver) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file; UnreadableSettingsRunTest takes the same path";
    testsupport::TempFolder data;
    const std::string content = R"({"com.vorbe.sim": "{}"})";
    testsupport::WriteAllText(SettingsPath(data), content);
    // The owner may still write, so unchanged content shows that the game chose not to save over a
    // file it could not read.
    fs::permissions(SettingsPath(data), fs::perms::owner_write);
    const RunResult r = RunGame("--headless --frames 30 --data " + data.str());
    // Read permission has to come back before the content can be compared below.
    fs::permissions(SettingsPath(data), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountLines(r.output, kNotSaved), 1u) << r.output;
    EXPECT_NE(r.output.find("Permission denied"), std::string::npos) << r.output;
    EXPECT_EQ(testsupport::ReadAll(SettingsPath(data)), content);
    EXPECT_TRUE(CorruptCopies(data).empty());
}

// FIFOs where the game writes (its next log file, the save's temporary) without anyone reading them.
TEST(ProgramDataTest, FifosWhereTheGameWritesNeverHoldTheRun) {
    testsupport::TempFolder data;
    constexpr long long kStart = 1'718'474'400;
    // The start time decides the log's name, so the test can work it out first and put a FIFO
    // exactly where the game will open its log. The name uses local time, so both processes must
    // share a time zone.
    const std::string logName =
        "log_" + LogUtil::DateTimeToString(engine::DateTime::LocalFromUnix(kStart)) + ".txt";
    fs::create_directories(data / "Log");
    ASSERT_EQ(::mkfifo((data / ("Log/" + logName)).c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((SettingsPath(data) + ".tmp").c_str(), 0644), 0);
    const RunResult r = RunGame(
        "--headless --frames 30 --start-time " + std::to_string(kStart) + " --data " + data.str(), 30);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("cannot open " + (data / ("Log/" + logName))), std::string::npos) << r.output;
    // The save must arrive even though its temporary path was taken by a FIFO when the run began.
    EXPECT_TRUE(StoredSave(data).contains("Coin")) << r.output;
}

// A data folder path that names a file fails every write, as root too.
TEST(ProgramDataTest, DataFolderThatCannotBeWrittenIsToldOnceAndEveryRunEndsCleanly) {
    testsupport::TempFolder outer;
    const std::string notAFolder = outer / "data";
    testsupport::WriteAllText(notAFolder, "a file");
    const RunResult r = RunGame("--headless --frames 9100 --data " + notAFolder);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountLines(r.output, kNotSaved), 1u) << r.output;
    EXPECT_EQ(testsupport::ReadAll(notAFolder), "a file");
}

TEST(ProgramDataTest, ReadOnlyDataFolderKeepsTheSave) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the file-as-folder case covers it";
    testsupport::TempFolder data;
    // A normal run first leaves a real save to compare with.
    ASSERT_EQ(RunGame("--headless --frames 30 --data " + data.str()).exitCode, 0);
    const std::string saved = testsupport::ReadAll(SettingsPath(data));
    // Read and execute let the game list the folder and open its files, but not create, rename or
    // delete anything in it. Full permissions return right after the run, since removing the
    // folder's contents needs them too.
    fs::permissions(data.str(), fs::perms::owner_read | fs::perms::owner_exec);
    const RunResult r = RunGame("--headless --frames 30 --data " + data.str());
    fs::permissions(data.str(), fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountLines(r.output, kNotSaved), 1u) << r.output;
    EXPECT_EQ(testsupport::ReadAll(SettingsPath(data)), saved);
}

// The Log folder must exist, because the iterator throws otherwise. Other files, such as
// notes.txt, are left out.
std::set<std::string> LogFiles(const testsupport::TempFolder& data) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(data / "Log")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("log_")) names.insert(name);
    }
    return names;
}

TEST(ProgramDataTest, LogFolderKeepsTheNewestTenFiles) {
    testsupport::TempFolder data;
    fs::create_directories(data / "Log");
    testsupport::WriteAllText(data / "Log/notes.txt", "not a log");
    std::vector<std::string> launches;  // the file each launch wrote, in order
    for (int i = 0; i < 12; ++i) {
        // A minute apart on the simulated clock, so each launch names its own file.
        const std::set<std::string> before = LogFiles(data);
        const long long start = 1'700'000'000 + 60LL * i;
        ASSERT_EQ(
            RunGame("--headless --frames 2 --start-time " + std::to_string(start) + " --data " + data.str())
                .exitCode,
            0);
        // The new file is found by name and not by count, because a launch may also delete an old
        // log and leave the count as it was.
        for (const std::string& name : LogFiles(data)) {
            if (!before.contains(name)) launches.push_back(name);
        }
    }
    // Stops the test if a launch added no file or more than one, as the range below relies on
    // there being 12. With ten kept, the first two must be gone, hence begin() + 2.
    ASSERT_EQ(launches.size(), 12u);
    EXPECT_EQ(LogFiles(data), std::set<std::string>(launches.begin() + 2, launches.end()));
    EXPECT_TRUE(fs::exists(data / "Log/notes.txt"));
}

// An evening's play, then the next morning: the second run catches up the night away.
TEST(ProgramDataTest, StartTimeLetsTwoHeadlessRunsShowTheTimeAway) {
    testsupport::TempFolder data;
    constexpr long long kEvening = 1'718'474'400;  // 2024-06-15 18:00 UTC
    ASSERT_EQ(
        RunGame("--headless --frames 300 --start-time " + std::to_string(kEvening) + " --data " + data.str())
            .exitCode,
        0);
    const nlohmann::json evening = StoredSave(data);
    ASSERT_EQ(evening["OutlineTimeUnix"], kEvening + 10);  // 300 frames of 1/30 s
    EXPECT_EQ(evening["SustainableIncome"], 0);

    // The gap is counted from the time saved at the first quit, so it is exactly 600 s.
    const long long morning = kEvening + 10 + 10 * 60;  // ten minutes away
    ASSERT_EQ(
        RunGame("--headless --frames 30 --start-time " + std::to_string(morning) + " --data " + data.str())
            .exitCode,
        0);
    const nlohmann::json next = StoredSave(data);
    // Ten whole minutes away earn ten times the income per minute stored by the first run.
    EXPECT_EQ(next["SustainableIncome"], 10 * evening["MinIncome"].get<long long>());
    // 30 frames of 1/30 s move the saved time on by one second.
    EXPECT_EQ(next["OutlineTimeUnix"], morning + 1);
}
