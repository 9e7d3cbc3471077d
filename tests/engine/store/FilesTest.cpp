// Folder creation, whole-file reads that tell "missing" from "unreadable", and the atomic replace.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/store/Files.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
struct EnsureCase {
    const char* name;
    const char* path;  // relative to the temp folder; "" means the empty path itself
    bool expected;
};

class EnsureDirectoryTest : public ::testing::TestWithParam<EnsureCase> {};
}  // namespace

TEST_P(EnsureDirectoryTest, AnswersWhetherTheFolderExistsAfterwards) {
    TempFolder dir;
    testsupport::WriteAllText(dir / "file", "x");
    fs::create_directories(dir / "existing");
    const EnsureCase& c = GetParam();
    const std::string path = *c.path ? dir / c.path : std::string();
    EXPECT_EQ(files::EnsureDirectory(path), c.expected);
    if (c.expected) {
        EXPECT_TRUE(fs::is_directory(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnsureDirectoryTest,
                         ::testing::Values(EnsureCase{"Nested", "a/b/c", true},
                                           EnsureCase{"Existing", "existing", true},
                                           EnsureCase{"TrailingSlash", "d/e/", true},
                                           EnsureCase{"NamesAFile", "file", false},
                                           EnsureCase{"BeneathAFile", "file/sub", false},
                                           EnsureCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FilesTest, ReadTellsMissingFromUnreadable) {
    TempFolder dir;
    std::string out = "stale";
    EXPECT_EQ(files::ReadWholeFile(dir / "none", out), files::ReadResult::Missing);
    EXPECT_TRUE(out.empty());

    fs::create_directories(dir / "folder");
    std::string why;
    EXPECT_EQ(files::ReadWholeFile(dir / "folder", out, &why), files::ReadResult::Failed);
    EXPECT_FALSE(why.empty());
}

TEST(FilesTest, ReadReturnsEveryByte) {
    TempFolder dir;
    std::string content(200 * 1024, 'a');  // spans several read chunks
    content[5] = '\0';
    content.back() = '\xff';
    testsupport::WriteAllText(dir / "f", content);
    std::string out;
    ASSERT_EQ(files::ReadWholeFile(dir / "f", out), files::ReadResult::Ok);
    EXPECT_EQ(out, content);
}

TEST(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    TempFolder dir;
    const std::string path = dir / "data.json";
    testsupport::WriteAllText(path + ".tmp", "left by a crash, longer than the new content");
    ASSERT_TRUE(files::WriteFileAtomic(path, "first"));
    ASSERT_TRUE(files::WriteFileAtomic(path, "second"));
    EXPECT_EQ(testsupport::ReadAll(path), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(FilesTest, AtomicWriteCreatesTheFolder) {
    TempFolder dir;
    const std::string path = dir / "new/deeper/data.json";
    ASSERT_TRUE(files::WriteFileAtomic(path, "x"));
    EXPECT_EQ(testsupport::ReadAll(path), "x");
}

TEST(FilesTest, FailedAtomicWriteKeepsThePreviousFile) {
    TempFolder dir;
    const std::string path = dir / "data.json";
    ASSERT_TRUE(files::WriteFileAtomic(path, "previous"));
    fs::create_directories(path + ".tmp");  // the temporary cannot be created
    testsupport::LogCapture log;
    EXPECT_FALSE(files::WriteFileAtomic(path, "next"));
    EXPECT_EQ(testsupport::ReadAll(path), "previous");
    EXPECT_EQ(log.warnings.size(), 1u);
}
