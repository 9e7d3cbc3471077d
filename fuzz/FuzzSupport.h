// Shared by the fuzzing harnesses: a quiet log, a fresh temporary folder per input and the checks that
// stop a run with a message when a round trip is not stable.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "support/TempFolder.h"

namespace fuzzsupport {

// Once per process: the log stays off the console (a harness logs on nearly every input).
inline void QuietLog() { engine::Log::SetConsoleEnabled(false); }

// The tests' fresh folder under the system temp folder, removed with everything in it at the end.
using testsupport::TempFolder;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, std::string_view text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Stops the run (a crash for libFuzzer) when two texts that must be equal differ, showing both.
inline void RequireSame(std::string_view what, std::string_view first, std::string_view second) {
    if (first == second) return;
    std::fprintf(stderr, "%.*s differs\n--- first:\n%.*s\n--- second:\n%.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(first.size()), first.data(), static_cast<int>(second.size()),
                 second.data());
    std::abort();
}

inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Splits "first line\nrest" (the line without its '\n'); no '\n' gives the whole input as the line.
inline std::string_view TakeLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace fuzzsupport
