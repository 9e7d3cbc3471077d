// The drivingschool program's command line: the options, their bounds and the one-line refusals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct ProgramOptions {
    // Bounds of the numeric options: far beyond any real run, small enough that every value works.
    static constexpr long long kMaxFrames = 100'000'000;  // about 38 days of play at 30 frames a second
    static constexpr long long kMaxStartTime = 253'402'300'799;  // 9999-12-31 23:59:59 UTC
    static constexpr long long kMaxSeed = 4'294'967'295;

    bool headless = false;
    long long frames = -1;               // -1: until quit (or a session's frame count)
    std::optional<long long> startTime;  // seconds since the epoch; empty: the system's time
    std::optional<uint32_t> seed;        // empty: drawn from the system
    long long checksumEvery = 0;         // 0: no checksums printed
    std::string dataDir;
    std::string assetsDir = DS_ASSETS_DIR;
    std::string scene = "Main";
    std::string screenshot;             // empty: none
    std::optional<std::string> input;   // the touch script to replay; empty: none
    std::optional<std::string> record;  // the session file to write; empty: none
    std::string audioOut;               // headless: the WAV file the sound is mixed into; empty: none

    // False with one line printed for the first bad option; --help prints the usage and exits 0.
    static bool Parse(int argc, char** argv, ProgramOptions& out);
    static void PrintUsage();
};
