// Played sessions as regression tests: runs with one seed, start time and touch script end alike (the
// save text byte for byte, the last frame pixel for pixel), a recording replays to the run it recorded,
// the regression sessions recorded in a window replay headless to their save and last frame, and a
// recording that no longer replays names the frame where the state first differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProgramRun.h"
#include "engine/texture/PngDecoder.h"
#include "support/TempFolder.h"

using programtest::CountLines;
using programtest::RunGame;
using programtest::RunResult;

namespace {

// Several minutes of a new player's first day: the title, the opening comic, the tutorial's first two
// guides with the guide-task panel and the item pop-up opened and closed and the traffic cone bought,
// and the school's money picked up.
constexpr const char* kFirstDay = DS_FIXTURES_DIR "/input/first-day.txt";
constexpr const char* kFirstDayFrames = "6000";
constexpr const char* kStart = "1718474400";  // 2024-06-15 18:00 UTC
// Local time decides day changes: every run here keeps UTC, as tools/record-session.sh does.
constexpr const char* kEnv = "env TZ=UTC";
constexpr int kKillAfter = 600;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A finished run: what it printed, its save and its last frame.
struct Played {
    RunResult run;
    std::string save;
    std::string png;  // the screenshot file's bytes
};

// Starts a headless run in a fresh data folder of `folder` named `name`; `args` are added.
std::future<Played> Play(const testsupport::TempFolder& folder, const std::string& name,
                         const std::string& args) {
    const std::string data = folder / name;
    const std::string png = folder / (name + ".png");
    std::filesystem::create_directories(data);
    return std::async(std::launch::async, [=] {
        Played p;
        p.run = RunGame("--headless --data " + data + " --screenshot " + png + " " + args, kKillAfter, kEnv);
        p.save = ReadFile(data + "/settings.json");
        p.png = ReadFile(png);
        return p;
    });
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
}

// The frame of "the state first differs at frame F" in `output`, or 0.
long long ReportedDifference(const std::string& output) {
    const std::string marker = "the state first differs at frame ";
    const size_t at = output.find(marker);
    return at == std::string::npos ? 0 : std::stoll(output.substr(at + marker.size()));
}

std::vector<std::filesystem::path> RegressionSessions() {
    std::vector<std::filesystem::path> sessions;
    for (const auto& entry : std::filesystem::directory_iterator(DS_SESSIONS_DIR)) {
        if (entry.path().extension() == ".session") sessions.push_back(entry.path());
    }
    std::sort(sessions.begin(), sessions.end());
    return sessions;
}

void ExpectSamePixels(const std::string& png, const std::string& expectedFile, const std::string& what) {
    if (!engine::CanDecodePngPixels()) return;
    testsupport::TempFolder folder;
    std::ofstream(folder / "got.png", std::ios::binary) << png;
    engine::DecodedPng got;
    engine::DecodedPng expected;
    std::string why;
    ASSERT_TRUE(engine::DecodePng(folder / "got.png", 4096, got, why)) << what << ": " << why;
    ASSERT_TRUE(engine::DecodePng(expectedFile, 4096, expected, why)) << expectedFile << ": " << why;
    ASSERT_EQ(got.width, expected.width) << what;
    ASSERT_EQ(got.height, expected.height) << what;
    size_t differing = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i) differing += got.rgba[i] != expected.rgba[i];
    EXPECT_EQ(differing, 0u) << what << ": colour bytes differ from " << expectedFile;
}

}  // namespace

// Two runs alike but for --record, a third with another seed, then the replay of the recording with
// nothing but the session file: the same save and last frame, the same checksum stream (printed every
// 300 frames), and another seed leaves the stream.
TEST(SessionReplayTest, OneSeedStartTimeAndScriptEndAlikeAndTheRecordingReplaysToThem) {
    testsupport::TempFolder folder;
    const std::string common = std::string("--frames ") + kFirstDayFrames + " --start-time " + kStart +
                               " --checksum 300 --input " + kFirstDay;
    const std::string session = folder / "recorded.session";
    std::future<Played> first = Play(folder, "first", common + " --seed 7");
    std::future<Played> recorded = Play(folder, "recorded", common + " --seed 7 --record " + session);
    std::future<Played> otherSeed = Play(folder, "other", common + " --seed 8");
    const Played a = first.get();
    const Played b = recorded.get();
    const Played c = otherSeed.get();
    ASSERT_EQ(a.run.exitCode, 0) << a.run.output;
    ASSERT_EQ(b.run.exitCode, 0) << b.run.output;
    ASSERT_EQ(c.run.exitCode, 0) << c.run.output;
    ASSERT_FALSE(a.save.empty());
    ASSERT_FALSE(a.png.empty());
    EXPECT_NE(a.save.find("trafficecone"), std::string::npos) << "the script buys the traffic cone";
    EXPECT_EQ(a.save, b.save);
    EXPECT_TRUE(a.png == b.png) << "the last frames differ";
    const std::vector<std::string> sums = LinesStartingWith(a.run.output, "drivingschool: checksum ");
    ASSERT_EQ(sums.size(), 20u) << a.run.output;  // frames 300, 600, ... 6000
    EXPECT_EQ(sums.front().rfind("drivingschool: checksum 300 ", 0), 0u) << sums.front();
    EXPECT_EQ(sums.back().rfind("drivingschool: checksum 6000 ", 0), 0u) << sums.back();
    EXPECT_EQ(LinesStartingWith(b.run.output, "drivingschool: checksum "), sums);
    EXPECT_NE(LinesStartingWith(c.run.output, "drivingschool: checksum "), sums)
        << "the seed decides nothing";
    EXPECT_NE(c.save, a.save);

    const std::string text = ReadFile(session);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              std::string("session seed 7 start ") + kStart + " frames " + kFirstDayFrames);
    testsupport::TempFolder again;
    const Played d = Play(again, "replay", "--input " + session).get();
    ASSERT_EQ(d.run.exitCode, 0) << d.run.output;
    EXPECT_EQ(d.save, a.save);
    EXPECT_TRUE(d.png == a.png) << "the replay's last frame differs";
    EXPECT_NE(
        d.run.output.find(std::string(kFirstDayFrames) + " frames replayed, the state matches the session"),
        std::string::npos)
        << d.run.output;
}

// Each session under tests/replay/sessions was recorded in a window under a virtual display by
// tools/record-session.sh; NAME.settings.json and NAME.png are that session's save and last frame.
TEST(SessionReplayTest, TheRegressionSessionsReplayHeadlessToTheirSaveAndLastFrame) {
    const std::vector<std::filesystem::path> sessions = RegressionSessions();
    ASSERT_FALSE(sessions.empty()) << "no session under " << DS_SESSIONS_DIR;
    testsupport::TempFolder folder;
    std::vector<std::future<Played>> runs;
    for (const auto& session : sessions) {
        runs.push_back(Play(folder, session.stem().string(), "--input " + session.string()));
    }
    for (size_t i = 0; i < sessions.size(); ++i) {
        const std::string stem = (sessions[i].parent_path() / sessions[i].stem()).string();
        SCOPED_TRACE(sessions[i].filename().string());
        const Played p = runs[i].get();
        EXPECT_EQ(p.run.exitCode, 0) << p.run.output;
        EXPECT_NE(p.run.output.find("the state matches the session"), std::string::npos) << p.run.output;
        EXPECT_EQ(p.save, ReadFile(stem + ".settings.json"));
        ExpectSamePixels(p.png, stem + ".png", sessions[i].filename().string());
    }
}

// Two alterations of a recording: one recorded checksum made wrong (the replay must name exactly its
// frame), and a touch taken out, as a build that no longer answers it would behave: the reported frame
// is the first at which the replay's own checksum (printed for every frame) leaves the recorded stream,
// and it is not before the touch.
TEST(SessionReplayTest, AnAlteredRecordingSaysAtWhichFrameTheStateFirstDiffers) {
    const std::vector<std::filesystem::path> sessions = RegressionSessions();
    ASSERT_FALSE(sessions.empty());
    const std::string text = ReadFile(sessions.front().string());
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    // The recorded stream, and the lines to alter: the checksum halfway down the stream, and the first
    // release that changed the state in its own frame (a pick-up or a switch answers on release).
    std::map<long long, std::string> recorded;  // frame -> sum
    std::vector<size_t> sumLines;
    std::vector<std::pair<size_t, long long>> ups;  // line, frame
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        long long frame = 0;
        std::string verb;
        std::string value;
        if (!(fields >> frame >> verb >> value)) continue;
        if (verb == "sum") {
            recorded[frame] = value;
            sumLines.push_back(i);
        }
        if (verb == "up") ups.emplace_back(i, frame);
    }
    ASSERT_GE(sumLines.size(), 3u) << "the session's state hardly changes";
    const size_t sumLine = sumLines[sumLines.size() / 2];
    size_t upLine = 0;
    for (const auto& [line, frame] : ups) {
        if (recorded.contains(frame) && frame > 1) {
            upLine = line;
            break;
        }
    }
    ASSERT_GT(upLine, 0u) << "no touch of the session changed the state at once";

    testsupport::TempFolder folder;
    std::vector<std::string> wrongSum = lines;
    const long long sumFrame = std::stoll(wrongSum[sumLine]);
    wrongSum[sumLine] = std::to_string(sumFrame) + " sum 0123456789abcdef";
    std::vector<std::string> noTouch = lines;
    const long long touchFrame = std::stoll(noTouch[upLine]);
    noTouch.erase(noTouch.begin() + static_cast<std::ptrdiff_t>(upLine));
    const auto write = [&folder](const std::string& name, const std::vector<std::string>& content) {
        std::ofstream out(folder / name);
        for (const std::string& line : content) out << line << '\n';
        return folder / name;
    };
    std::future<Played> sumRun = Play(folder, "sum", "--input " + write("sum.session", wrongSum));
    std::future<Played> touchRun =
        Play(folder, "touch", "--checksum 1 --input " + write("touch.session", noTouch));

    const Played s = sumRun.get();
    EXPECT_EQ(s.run.exitCode, 3) << s.run.output;
    EXPECT_EQ(
        CountLines(s.run.output, "drivingschool: " + folder / "sum.session" +
                                     ": the state first differs at frame " + std::to_string(sumFrame) +
                                     " (recorded sum 0123456789abcdef, replayed " + recorded[sumFrame] + ")"),
        1u)
        << s.run.output;

    const Played t = touchRun.get();
    EXPECT_EQ(t.run.exitCode, 3) << t.run.output;
    const long long reported = ReportedDifference(t.run.output);
    EXPECT_GE(reported, touchFrame) << t.run.output.substr(0, 2000);
    // The oracle: the replay's printed sums against the recorded stream, each held until the next.
    long long first = 0;
    std::string held;
    for (const std::string& line : LinesStartingWith(t.run.output, "drivingschool: checksum ")) {
        std::istringstream fields(line.substr(std::string("drivingschool: checksum ").size()));
        long long frame = 0;
        std::string sum;
        fields >> frame >> sum;
        if (recorded.contains(frame)) held = recorded[frame];
        if (!held.empty() && sum != held) {
            first = frame;
            break;
        }
    }
    EXPECT_EQ(reported, first);
    EXPECT_EQ(
        CountLines(t.run.output, "drivingschool: " + folder / "touch.session" + ": the state first differs"),
        1u);
}
