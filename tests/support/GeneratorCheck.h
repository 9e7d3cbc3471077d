// Checks that a content generator under tools/ writes exactly the committed files: it runs the tool
// into a temporary folder and compares every file it wrote with the one under assets/ (or, for a tool
// that compares by itself, runs its --check).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

namespace testsupport {

// How many files a generator is expected to write: at least `count`, or exactly `count`.
struct FileCount {
    int count = 1;
    bool exactly = false;
};
inline FileCount AtLeast(int count) { return {count, false}; }
inline FileCount Exactly(int count) { return {count, true}; }

inline void ExpectGeneratedFilesMatch(const std::string& tool, FileCount expected = AtLeast(1)) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
    TempFolder folder;
    const std::filesystem::path assets(DS_ASSETS_DIR);
    const std::filesystem::path out = std::filesystem::path(folder.str()) / "generated";
    const std::string command = "python3 \"" + (assets.parent_path() / "tools" / tool).string() + "\" --out \"" +
                                out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const auto rel = std::filesystem::relative(entry.path(), out);
        EXPECT_EQ(read(entry.path()), read(assets / rel)) << rel << " is out of date: run tools/" << tool;
    }
    if (expected.exactly)
        EXPECT_EQ(files, expected.count) << tool;
    else
        EXPECT_GE(files, expected.count) << tool;
}

// For a tool that compares its own outputs: `tool --check` exits 0 (it names each stale file on failure).
inline void ExpectToolCheckPasses(const std::string& tool) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
    const std::filesystem::path tools = std::filesystem::path(DS_ASSETS_DIR).parent_path() / "tools";
    const std::string command = "python3 \"" + (tools / tool).string() + "\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "out of date: run tools/" << tool;
}

}  // namespace testsupport
