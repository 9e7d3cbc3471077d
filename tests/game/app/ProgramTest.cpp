// The drivingschool program run as a user would: headless runs, their log file, and bad options.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {
struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    RunResult r;
    std::string cmd = std::string(DS_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.output += buf;
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

TEST(ProgramTest, HeadlessRunExitsCleanlyAndLeavesTheLogFile) {
    testsupport::TempFolder data;
    RunResult r = RunGame("--headless --frames 60 --data " + data.str());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::filesystem::path logFolder = std::filesystem::path(data.str()) / "Log";
    int logs = 0;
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
    const Case cases[] = {
        {"--frames 0", 2, "--frames needs a positive whole number"},
        {"--frames ten", 2, "--frames needs a positive whole number"},
        {"--frames", 2, "--frames needs a value"},
        {"--bogus", 2, "unknown option '--bogus'"},
        {"--scene ../etc", 2, "invalid scene name"},
        {"--headless --frames 5 --scene NoSuchScene", 1, "cannot load the scene 'Scenes/NoSuchScene'"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame("--data " + data.str() + " " + c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}
