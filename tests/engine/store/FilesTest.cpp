// Folder creation, whole-file reads that tell "missing" from "unreadable" (whatever stands in the
// file's place), and the atomic replace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/store/Files.h"

using namespace engine;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
// Tests the file helpers against a real temporary folder that each test creates anew. Two
// parameterized suites run tables of cases: one for creating folders, one for reading whatever may
// stand at a path. The tests after them cover a permission failure, exact bytes and the atomic
// write, which goes through a ".tmp" neighbour of the target. They look at the disk as well as the
// returned answer, so a wrong result and a stray file both show.
struct EnsureCase {
    const char* name;
    const char* path;  // relative to the temp folder; "" means the empty path itself
    bool expected;
};

class EnsureDirectoryTest : public ::testing::TestWithParam<EnsureCase> {};
}  // namespace

TEST_P(EnsureDirectoryTest, AnswersWhetherTheFolderExistsAfterwards) {
    TempFolder dir;
    // A plain file and a folder are put in place for the cases that name them; the other cases
    // ignore them.
    testsupport::WriteAllText(dir / "file", "x");
    fs::create_directories(dir / "existing");
    const EnsureCase& c = GetParam();
    // The empty path must stay empty. Joined to the temporary folder it would no longer test what
    // happens when no path is given.
    const std::string path = *c.path ? dir / c.path : std::string();
    EXPECT_EQ(files::EnsureDirectory(path), c.expected);
    if (c.expected) {
        EXPECT_TRUE(fs::is_directory(path));
    }
}

// A folder that already exists counts as success, while a plain file at the path or above it does
// not. The case names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, EnsureDirectoryTest,
                         ::testing::Values(EnsureCase{"Nested", "a/b/c", true},
                                           EnsureCase{"Existing", "existing", true},
                                           EnsureCase{"TrailingSlash", "d/e/", true},
                                           EnsureCase{"NamesAFile", "file", false},
                                           EnsureCase{"BeneathAFile", "file/sub", false},
                                           EnsureCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// What stands at the path "entry" of a fresh folder, and what reading it must answer. Each kind works
// the same as root (no permission bits involved); a FIFO must not block the read.
struct ReadCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*make)(const TempFolder& dir);
    files::ReadResult expected;
};

class ReadKindTest : public ::testing::TestWithParam<ReadCase> {};
}  // namespace

TEST_P(ReadKindTest, TellsMissingFromUnreadableWithoutBlocking) {
    TempFolder dir;
    GetParam().make(dir);
    // Filled beforehand so that a failed read which left the old content in place would be
    // noticed.
    std::string out = "stale";
    std::string why;
    // The 16 is the largest size allowed: the table has a file of exactly 16 bytes that is read
    // and one of 17 that is TooLarge.
    EXPECT_EQ(files::ReadWholeFile(dir / "entry", out, &why, 16), GetParam().expected);
    // This holds both ways only because the files that read Ok all have content; an empty file
    // would need a different check.
    EXPECT_EQ(out.empty(), GetParam().expected != files::ReadResult::Ok);
    // A missing file is an ordinary answer and gives no reason, whereas Failed and TooLarge must
    // explain themselves.
    EXPECT_EQ(why.empty(), GetParam().expected == files::ReadResult::Ok ||
                               GetParam().expected == files::ReadResult::Missing)
        << why;
}

// Some entries are dangerous to read naively: opening a FIFO that has no writer blocks, and
// /dev/zero never ends. Both must be answered as Failed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadKindTest,
    ::testing::Values(
        ReadCase{"Nothing", [](const TempFolder&) {}, files::ReadResult::Missing},
        ReadCase{"ParentIsAFile",
                 [](const TempFolder& d) {
                     testsupport::WriteAllText(d / "file", "x");
                     // The link leads through a regular file as if it were a folder. The system
                     // reports that differently from a name that does not exist, yet the answer
                     // must still be Missing.
                     fs::create_symlink(d / "file/inside", d / "entry");
                 },
                 files::ReadResult::Missing},
        ReadCase{"DanglingSymlink", [](const TempFolder& d) { fs::create_symlink(d / "gone", d / "entry"); },
                 files::ReadResult::Missing},
        ReadCase{"SymlinkToAFile",
                 [](const TempFolder& d) {
                     testsupport::WriteAllText(d / "file", "content");
                     fs::create_symlink(d / "file", d / "entry");
                 },
                 files::ReadResult::Ok},
        ReadCase{"Folder", [](const TempFolder& d) { fs::create_directories(d / "entry"); },
                 files::ReadResult::Failed},
        ReadCase{"Fifo", [](const TempFolder& d) { ASSERT_EQ(::mkfifo((d / "entry").c_str(), 0644), 0); },
                 files::ReadResult::Failed},
        ReadCase{"SymlinkLoop",
                 [](const TempFolder& d) {
                     // The two links point at each other, so following them never arrives. A link
                     // may be made before its target exists, which allows this order.
                     fs::create_symlink(d / "other", d / "entry");
                     fs::create_symlink(d / "entry", d / "other");
                 },
                 files::ReadResult::Failed},
        ReadCase{"CharacterDevice", [](const TempFolder& d) { fs::create_symlink("/dev/zero", d / "entry"); },
                 files::ReadResult::Failed},
        ReadCase{"LongerThanAllowed",
                 [](const TempFolder& d) { testsupport::WriteAllText(d / "entry", std::string(17, 'x')); },
                 files::ReadResult::TooLarge},
        ReadCase{"JustAllowed",
                 [](const TempFolder& d) { testsupport::WriteAllText(d / "entry", std::string(16, 'x')); },
                 files::ReadResult::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilesTest, UnreadableFileForUsersWithoutPermission) {
    // Permission bits do not stop root, so the read below would succeed and the test would fail
    // for no good reason.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file; the folder, FIFO and loop cases cover it";
    TempFolder dir;
    testsupport::WriteAllText(dir / "secret", "x");
    fs::permissions(dir / "secret", fs::perms::none);
    std::string out;
    std::string why;
    EXPECT_EQ(files::ReadWholeFile(dir / "secret", out, &why), files::ReadResult::Failed);
    EXPECT_NE(why.find("Permission denied"), std::string::npos) << why;
}

TEST(FilesTest, ReadReturnsEveryByte) {
    TempFolder dir;
    std::string content(200 * 1024, 'a');  // spans several read chunks
    // A NUL near the start would cut the content short if it were handled as a C string, and the
    // 0xff at the very end shows whether the last byte arrives.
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
    // Longer than what is written next, so a leftover that was reused without being emptied would
    // leave its tail in the result.
    testsupport::WriteAllText(path + ".tmp", "left by a crash, longer than the new content");
    ASSERT_TRUE(files::WriteFileAtomic(path, "first"));
    // The second write covers replacing a target that exists; the first had none.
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
    // A folder cannot be opened for writing as a file, so the write fails before it touches the
    // target.
    fs::create_directories(path + ".tmp");  // the temporary cannot be created
    // Starts after the successful write, so the one warning counted below belongs to the failed
    // one.
    testsupport::LogCapture log;
    std::string why;
    EXPECT_FALSE(files::WriteFileAtomic(path, "next", &why));
    EXPECT_EQ(testsupport::ReadAll(path), "previous");
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(why.find(path + ".tmp"), std::string::npos) << why;  // the reason names what failed
}

// Whatever stands where the temporary goes is replaced by a new file: a FIFO would block the write,
// a symlink would send it into another file.
TEST(FilesTest, AtomicWriteReplacesWhateverStandsAtTheTemporary) {
    TempFolder dir;
    const std::string path = dir / "data.json";
    ASSERT_EQ(::mkfifo((path + ".tmp").c_str(), 0644), 0);
    ASSERT_TRUE(files::WriteFileAtomic(path, "through a fifo"));
    EXPECT_EQ(testsupport::ReadAll(path), "through a fifo");

    testsupport::WriteAllText(dir / "elsewhere", "untouched");
    // Possible only because the write above left nothing at this path; create_symlink throws when
    // the name is taken.
    fs::create_symlink(dir / "elsewhere", path + ".tmp");
    ASSERT_TRUE(files::WriteFileAtomic(path, "not through a symlink"));
    EXPECT_EQ(testsupport::ReadAll(path), "not through a symlink");
    EXPECT_EQ(testsupport::ReadAll(dir / "elsewhere"), "untouched");
    // Had the link itself been renamed into place, the target would now be a symlink, and reading
    // it would still show some content.
    EXPECT_FALSE(fs::is_symlink(path));
}
