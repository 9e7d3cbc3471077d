// The start-up as a user plays it: a new player's run of tests/fixtures/input/tap-start.txt shows the
// title, taps it, taps through the opening comic and enters the school, which runs by itself while the
// script picks up its money; the comic's end is saved, so the next launch goes from the title's tap
// straight to the school; and without a tap the title stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"
#include "support/TempFolder.h"

using programtest::CountLines;
using programtest::RunGame;
using programtest::RunResult;

namespace {

constexpr const char* kTapStart = DS_FIXTURES_DIR "/input/tap-start.txt";
constexpr const char* kTitle = "[start] title screen";
constexpr const char* kComic = "[start] opening comic";
constexpr const char* kEntered = "[start] school entered";

// The text of every log file of the data folder, oldest first.
std::string LogText(const testsupport::TempFolder& data) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(data.str()) / "Log"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::string text;
    for (const auto& file : files) {
        std::ifstream in(file);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

size_t Count(const std::string& log, const char* line) {
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

nlohmann::json SavedRecord(const testsupport::TempFolder& data) {
    std::ifstream in(data / "settings.json");
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains("com.vorbe.sim")) return nlohmann::json::object();
    return nlohmann::json::parse(settings["com.vorbe.sim"].get<std::string>(), nullptr, false);
}

}  // namespace

TEST(StartUpRunTest, ANewPlayerTapsTheTitleAndTheComicAndTheSchoolRuns) {
    testsupport::TempFolder data;
    const RunResult r = RunGame("--headless --frames 9000 --data " + data.str() + " --input " + kTapStart, 300);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = LogText(data);
    EXPECT_EQ(Count(log, kTitle), 1u) << log;
    EXPECT_EQ(Count(log, kComic), 1u) << log;
    EXPECT_EQ(Count(log, kEntered), 1u) << log;
    EXPECT_LT(log.find(kTitle), log.find(kComic));
    EXPECT_LT(log.find(kComic), log.find(kEntered));
    const nlohmann::json record = SavedRecord(data);
    EXPECT_EQ(record.value("FinishStartCG", false), true) << record.dump();
    // The school ran by itself: lessons were given (no set-out was tapped), and the money the script
    // picked up from the drop points reached the balance.
    EXPECT_FALSE(record.value("GraduatesStudents", nlohmann::json::array()).empty()) << record.dump();
    testsupport::TempFolder fresh;
    ASSERT_EQ(RunGame("--headless --frames 2 --data " + fresh.str()).exitCode, 0);
    EXPECT_GT(record.value("Coin", 0.0), SavedRecord(fresh).value("Coin", 0.0)) << record.dump();

    // The next launch: the title's tap enters the school without the comic.
    testsupport::TempFolder scripts;
    const std::string oneTap = scripts / "one-tap.txt";
    std::ofstream(oneTap) << "30 tap 375 667\n";
    const RunResult again = RunGame("--headless --frames 300 --data " + data.str() + " --input " + oneTap);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::string both = LogText(data);
    EXPECT_EQ(Count(both, kTitle), 2u) << both;
    EXPECT_EQ(Count(both, kComic), 1u) << both;
    EXPECT_EQ(Count(both, kEntered), 2u) << both;
}

TEST(StartUpRunTest, WithoutATapTheTitleStaysAndNothingIsEntered) {
    testsupport::TempFolder data;
    const RunResult r = RunGame("--headless --frames 900 --data " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string log = LogText(data);
    EXPECT_EQ(Count(log, kTitle), 1u) << log;
    EXPECT_EQ(Count(log, kEntered), 0u) << log;
    EXPECT_EQ(SavedRecord(data).value("FinishStartCG", true), false);
}
