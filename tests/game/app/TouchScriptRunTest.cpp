// The drivingschool program replaying a touch script (--input): a script with a bad line or a file that
// cannot be read stops the run before its first frame, and a good one plays its taps headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "support/TempFolder.h"

using programtest::CountLines;
using programtest::RunGame;
using programtest::RunResult;

namespace {

// The developer screen's two buttons, bottom left and bottom right, in design-screen coordinates.
constexpr const char* kResumeButton = "205 1259";
constexpr const char* kPauseButton = "545 1259";
// A second rewarded request within a second of the first is dropped, and the log file says so: the
// line shows that both taps reached a button (a tap that misses asks for nothing).
constexpr const char* kDroppedRequest = "[host] rewarded request within a second of the last one dropped";

std::string WriteScript(const testsupport::TempFolder& folder, const std::string& text) {
    const std::string path = folder / "touches.txt";
    std::ofstream(path) << text;
    return path;
}

// The text of the run's one log file.
std::string LogFileText(const testsupport::TempFolder& data) {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(data.str()) / "Log")) {
        std::ifstream in(entry.path());
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

}  // namespace

TEST(TouchScriptRunTest, ABadScriptStopsTheRunBeforeItsFirstFrameNamingTheLine) {
    testsupport::TempFolder scripts;
    testsupport::TempFolder data;
    struct Case {
        std::string script;  // empty: no file at all
        std::string says;
    };
    const std::string path = scripts / "touches.txt";
    const Case cases[] = {
        {"# taps\n30 tap 205 1259\n40 tap 205\n", path + ":3: needs 4 fields"},
        {"30 tap 205 1259\n\n20 tap 205 1259\n", path + ":3: frame 20 comes after frame 30 (line 1)"},
        {"1 press 1 1\n2 tap 751 1\n", path + ":1: unknown event 'press'"},
        {"1 press 1 1\n2 tap 751 1\n", path + ":2: x '751' is larger than 750"},
        {"1 tap 1 +5\n", path + ":1: y '+5' may hold only the digits 0-9"},
        {"", path + ": cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        if (!c.script.empty()) WriteScript(scripts, c.script);
        RunResult r = RunGame("--headless --frames 60 --data " + data.str() + " --input " + path);
        EXPECT_EQ(r.exitCode, 2) << c.script << "\n" << r.output;
        EXPECT_NE(r.output.find("drivingschool: " + c.says), std::string::npos) << c.script << "\n"
                                                                                << r.output;
    }
    for (const char* args : {"--input", "--input ''"}) {
        RunResult r = RunGame("--headless --frames 60 --data " + data.str() + " " + args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: drivingschool"), std::string::npos) << args << "\n" << r.output;
    }
    EXPECT_TRUE(std::filesystem::is_empty(data.str())) << "a refused run starts nothing";
}

TEST(TouchScriptRunTest, ScriptedTapsReachTheDeveloperScreensButtons) {
    testsupport::TempFolder data;
    const std::string script =
        WriteScript(data, std::string("# both buttons, a third of a second apart\n") + "10 tap " +
                              kResumeButton + "\n20 tap " + kPauseButton + "\n");
    RunResult r =
        RunGame("--headless --frames 40 --scene TestScreen --data " + data.str() + " --input " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountLines(LogFileText(data), kDroppedRequest), 1u) << LogFileText(data);
}

// The same taps two seconds apart, or beside the buttons, leave no such line: it comes from the taps.
TEST(TouchScriptRunTest, TapsApartOrBesideTheButtonsLeaveNoDroppedRequest) {
    const std::string scripts[] = {
        std::string("10 tap ") + kResumeButton + "\n70 tap " + kPauseButton + "\n",
        "10 tap 375 1259\n20 tap 375 700\n",
        "10 down 205 1259\n20 up 545 1259\n",  // pressed on one button, released on the other
    };
    for (const std::string& text : scripts) {
        testsupport::TempFolder data;
        const std::string script = WriteScript(data, text);
        RunResult r =
            RunGame("--headless --frames 90 --scene TestScreen --data " + data.str() + " --input " + script);
        EXPECT_EQ(r.exitCode, 0) << text << "\n" << r.output;
        EXPECT_EQ(CountLines(LogFileText(data), kDroppedRequest), 0u) << text << "\n" << LogFileText(data);
    }
}

// The same script in a window, under a virtual display (see ScreenshotTest for the environment): the
// taps go two frames apart, so even a slow machine keeps them within the second. Its display numbers
// are looked for from 150, apart from ScreenshotTest's, which ctest may run at the same time.
TEST(TouchScriptRunTest, ScriptedTapsReachTheButtonsInAWindowRunToo) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempFolder data;
    const std::string script =
        WriteScript(data, std::string("5 tap ") + kResumeButton + "\n7 tap " + kPauseButton + "\n");
    const std::string xvfb =
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "
        "timeout 300 xvfb-run -a -n 150 -s '-screen 0 1280x1024x24' ";
    const std::string cmd = xvfb + DS_GAME_BINARY + " --frames 15 --scene TestScreen --data " + data.str() +
                            " --input " + script + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(CountLines(LogFileText(data), kDroppedRequest), 1u) << LogFileText(data);
}

TEST(TouchScriptRunTest, TheFirstSceneRunsATapScriptToTheEnd) {
    testsupport::TempFolder data;
    const std::string script = WriteScript(data,
                                           "1 tap 375 667\n2 down 100 100\n3 move 300 900\n4 up 300 900\n"
                                           "30 tap 0 0\n30 tap 750 1334\n");
    RunResult r = RunGame("--headless --frames 60 --data " + data.str() + " --input " + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.str()) / "settings.json")) << r.output;
}

TEST(TouchScriptRunTest, TheUsageLineNamesTheOption) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("[--input FILE]"), std::string::npos) << r.output;
}
