// The drivingschool program run as a user would: headless runs, their log file, and bad options.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "support/TempFolder.h"

using programtest::RunGame;
using programtest::RunResult;

// Starts the game with different command lines and checks the exit code, the printed reason and
// what is left in the data folder. A good run exits with 0, a refused option with 2, and a
// well-formed scene name that cannot be loaded with 1. The runs within a test share one temporary
// folder, so the check that refused numbers leave it empty covers all of them at once.
TEST(ProgramTest, HeadlessRunExitsCleanlyAndLeavesTheLogFile) {
    testsupport::TempFolder data;
    RunResult r = RunGame("--headless --frames 60 --data " + data.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::filesystem::path logFolder = std::filesystem::path(data.str()) / "Log";
    int logs = 0;
    // The iterator throws when the Log folder is missing, so a run that wrote no log at all fails
    // here too.
    for (const auto& entry : std::filesystem::directory_iterator(logFolder)) {
        std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind("log_", 0), 0u) << name;
        EXPECT_EQ(entry.path().extension(), ".txt");
        ++logs;
    }
    EXPECT_EQ(logs, 1);
}

TEST(ProgramTest, BadOptionsAndMissingScenesFailWithOneClearLine) {
    testsupport::TempFolder data;
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    // The arguments pass through a shell, so '' reaches the program as an empty argument, which is
    // a different case from an option with nothing after it.
    const Case cases[] = {
        {"--frames", 2, "--frames needs a value"},
        {"--start-time", 2, "--start-time needs a value"},
        {"--start-time 100", 2, "--start-time needs --headless"},
        {"--seed", 2, "--seed needs a value"},
        {"--record", 2, "--record needs a value"},
        {"--headless --record ''", 2, "--record needs a file name"},
        {"--checksum", 2, "--checksum needs a value"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--scene ../etc", 2, "invalid scene name"},
        {"--headless --frames 5 --scene NoSuchScene", 1, "cannot load the scene 'Scenes/NoSuchScene'"},
    };
    for (const Case& c : cases) {
        // The tested options come last, so in a case such as "--frames" no later word can be taken
        // for the missing value.
        RunResult r = RunGame("--data " + data.str() + " " + c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// Only plain decimal digits within the bound are a number; anything else is refused with the reason,
// before a frame runs (a value taken wrongly could make a run that never ends).
TEST(ProgramTest, NumericOptionsTakeOnlyPlainDigitsWithinTheirBound) {
    testsupport::TempFolder data;
    struct Case {
        const char* option;
        const char* value;
        const char* says;
    };
    // The inner quotes keep a space inside one argument, so ' 5' arrives with its space.
    // 99999999999999999999 does not fit in 64 bits and must still be reported as too large, not
    // wrapped round to a small number. The other upper cases include values just one past the
    // bound, such as 4294967296.
    const Case cases[] = {
        {"--frames", "0", "is smaller than 1"},
        {"--frames", "ten", "may hold only the digits 0-9"},
        {"--frames", "' 5'", "may hold only the digits 0-9"},
        {"--frames", "'5 '", "may hold only the digits 0-9"},
        {"--frames", "+5", "may hold only the digits 0-9"},
        {"--frames", "-5", "may hold only the digits 0-9"},
        {"--frames", "5.0", "may hold only the digits 0-9"},
        {"--frames", "1e3", "may hold only the digits 0-9"},
        {"--frames", "0x10", "may hold only the digits 0-9"},
        {"--frames", "''", "is empty"},
        {"--frames", "100000001", "is larger than 100000000"},
        {"--frames", "9223372036854775807", "is larger than 100000000"},
        {"--frames", "99999999999999999999", "is larger than 100000000"},
        {"--start-time", "-1", "may hold only the digits 0-9"},
        {"--start-time", "' 1700000000'", "may hold only the digits 0-9"},
        {"--start-time", "+1700000000", "may hold only the digits 0-9"},
        {"--start-time", "1.7e9", "may hold only the digits 0-9"},
        {"--start-time", "253402300800", "is larger than 253402300799"},
        {"--start-time", "99999999999999999999", "is larger than 253402300799"},
        {"--seed", "-1", "may hold only the digits 0-9"},
        {"--seed", "0x2a", "may hold only the digits 0-9"},
        {"--seed", "4294967296", "is larger than 4294967295"},
        {"--checksum", "0", "is smaller than 1"},
        {"--checksum", "100000001", "is larger than 100000000"},
    };
    for (const Case& c : cases) {
        const std::string args = std::string("--headless ") + c.option + " " + c.value;
        RunResult r = RunGame("--data " + data.str() + " " + args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
        // The message has to name the option it refuses, so a complaint about some other argument
        // does not pass.
        EXPECT_NE(r.output.find(std::string("drivingschool: ") + c.option), std::string::npos) << args << "\n"
                                                                                               << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("usage: drivingschool"), std::string::npos) << args;
    }
    // A single run that got as far as opening its log would have left a Log folder here.
    EXPECT_TRUE(std::filesystem::is_empty(data.str())) << "a refused run starts nothing";
}

// Both ends of a range are accepted. 007 is read as decimal 7, so leading zeros do no harm. The
// upper bound of --frames is not tried, because a run of 100000000 frames would meet RunGame's
// limit of 60 s long before its end; for --checksum that value is fine, since only two frames are
// played.
TEST(ProgramTest, NumericOptionsAcceptTheirBounds) {
    testsupport::TempFolder data;
    for (const char* args : {"--frames 1", "--frames 007", "--frames 2 --start-time 0",
                             "--frames 2 --start-time 253402300799", "--frames 2 --seed 0",
                             "--frames 2 --seed 4294967295", "--frames 2 --checksum 100000000"}) {
        RunResult r = RunGame("--headless --data " + data.str() + " " + args);
        EXPECT_EQ(r.exitCode, 0) << args << "\n" << r.output;
    }
}
