// Runs the drivingschool program as a user would, for the program tests: its exit code and everything
// it printed. A run that hangs is killed after a bound and answers exit code 137 (timeout's SIGKILL).
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace programtest {

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `runner` goes before the program (an environment assignment or a wrapper such as xvfb-run).
inline RunResult RunGame(const std::string& args, int killAfterSeconds = 60, const std::string& runner = {}) {
    RunResult r;
    const std::string cmd = "timeout -s KILL " + std::to_string(killAfterSeconds) + " " + runner + " " +
                            std::string(DS_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.output += buf;
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// How many lines of `text` start with `prefix`.
inline size_t CountLines(const std::string& text, const std::string& prefix) {
    size_t n = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        n += text.compare(at, prefix.size(), prefix) == 0;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return n;
}

}  // namespace programtest
