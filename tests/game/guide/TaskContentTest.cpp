// The templates of the task and achievement screens and the host dialog are what tools/gen-tasks.py
// writes from its layout now.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(TaskContentTest, TheTaskScreensAreWhatTheirGeneratorWrites) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
    const std::filesystem::path assets(DS_ASSETS_DIR);
    const std::string command = "python3 \"" + (assets.parent_path() / "tools" / "gen-tasks.py").string() + "\" --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "out of date: run tools/gen-tasks.py";
}

}  // namespace
