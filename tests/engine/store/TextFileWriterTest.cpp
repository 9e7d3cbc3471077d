// The appending text writer: buffering and when bytes reach the file, append versus truncate,
// folder creation, and failures that answer false without throwing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/store/TextFileWriter.h"

using namespace engine;
using testsupport::ReadAll;
using testsupport::TempFolder;
namespace fs = std::filesystem;

namespace {
class TextFileWriterTest : public ::testing::Test {
protected:
    std::string LogPath() const { return dir / "logs/game.log"; }
    TempFolder dir;
};
}  // namespace

TEST_F(TextFileWriterTest, TextReachesTheFileOnlyAtFlushOrClose) {
    TextFileWriter writer;
    ASSERT_TRUE(writer.Open(LogPath()));
    EXPECT_TRUE(fs::exists(LogPath()));  // created at Open, parent folders included
    EXPECT_TRUE(writer.WriteLine("first \xE2\x9C\x93"));
    EXPECT_TRUE(writer.Write("sec"));
    EXPECT_EQ(ReadAll(LogPath()), "");
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(ReadAll(LogPath()), "first \xE2\x9C\x93\nsec");
    EXPECT_TRUE(writer.WriteLine("ond"));
    EXPECT_TRUE(writer.Close());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(ReadAll(LogPath()), "first \xE2\x9C\x93\nsecond\n");
}

TEST_F(TextFileWriterTest, AFullBufferIsWrittenOutInOrder) {
    TextFileWriter writer(16);
    ASSERT_TRUE(writer.Open(LogPath()));
    writer.Write("0123456789");
    EXPECT_EQ(ReadAll(LogPath()), "");
    writer.Write("abcdefghij");  // does not fit: the first part goes out
    EXPECT_EQ(ReadAll(LogPath()), "0123456789");
    const std::string big(40, 'x');  // larger than the buffer: straight through, after what was buffered
    writer.Write(big);
    EXPECT_EQ(ReadAll(LogPath()), "0123456789abcdefghij" + big);
    writer.WriteLine("tail");
    writer.Close();
    EXPECT_EQ(ReadAll(LogPath()), "0123456789abcdefghij" + big + "tail\n");
}

TEST_F(TextFileWriterTest, AutoFlushWritesEveryCall) {
    TextFileWriter writer;
    ASSERT_TRUE(writer.Open(LogPath()));
    writer.SetAutoFlush(true);
    writer.WriteLine("one");
    EXPECT_EQ(ReadAll(LogPath()), "one\n");
    writer.Write("two");
    EXPECT_EQ(ReadAll(LogPath()), "one\ntwo");
}

TEST_F(TextFileWriterTest, AppendKeepsWhatWasThereAndTruncateDoesNot) {
    {
        TextFileWriter writer;
        ASSERT_TRUE(writer.Open(LogPath()));
        writer.WriteLine("run 1");
    }  // the destructor writes the buffer out
    {
        TextFileWriter writer;
        ASSERT_TRUE(writer.Open(LogPath(), true));
        writer.WriteLine("run 2");
    }
    EXPECT_EQ(ReadAll(LogPath()), "run 1\nrun 2\n");
    TextFileWriter writer;
    ASSERT_TRUE(writer.Open(LogPath(), false));
    writer.WriteLine("fresh");
    writer.Close();
    EXPECT_EQ(ReadAll(LogPath()), "fresh\n");
}

TEST_F(TextFileWriterTest, ReopeningFlushesThePreviousFile) {
    TextFileWriter writer;
    ASSERT_TRUE(writer.Open(dir / "a.log"));
    writer.Write("for a");
    ASSERT_TRUE(writer.Open(dir / "b.log"));
    writer.Write("for b");
    writer.Close();
    EXPECT_EQ(ReadAll(dir / "a.log"), "for a");
    EXPECT_EQ(ReadAll(dir / "b.log"), "for b");
}

// A FIFO without a reader is refused at once instead of holding the open for ever.
TEST_F(TextFileWriterTest, OpenFailsWhereNoFileCanBe) {
    testsupport::WriteAllText(dir / "plain", "x");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    testsupport::LogCapture log;
    for (const std::string& path : {dir / "plain/child.log", dir / "folder", dir / "fifo"}) {
        TextFileWriter writer;
        EXPECT_FALSE(writer.Open(path)) << path;
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(writer.WriteLine("nowhere"));
        EXPECT_FALSE(writer.Flush());
        EXPECT_TRUE(writer.Close());
    }
    EXPECT_EQ(log.warnings.size(), 3u);
    EXPECT_EQ(ReadAll(dir / "plain"), "x");
}

TEST_F(TextFileWriterTest, WriteFailuresAnswerFalseAndWarnOncePerRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    testsupport::LogCapture log;
    TextFileWriter writer;
    ASSERT_TRUE(writer.Open("/dev/full"));
    writer.SetAutoFlush(true);
    EXPECT_FALSE(writer.WriteLine("disk full"));
    EXPECT_FALSE(writer.WriteLine("still full"));
    writer.SetAutoFlush(false);
    EXPECT_TRUE(writer.Write("buffered only"));
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(TextFileWriterTest, AWarningFromAFailedFlushMayWriteBackIntoTheWriter) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
    TextFileWriter writer;
    ASSERT_TRUE(writer.Open("/dev/full"));
    // The game's log file listens to the log; its own failure warning comes back through it.
    int echoed = 0;
    int id = Log::AddListener([&](const std::string& message, const std::string&, LogType) {
        ++echoed;
        writer.WriteLine(message);
    });
    writer.Write("lost");
    EXPECT_FALSE(writer.Flush());
    Log::RemoveListener(id);
    EXPECT_EQ(echoed, 1);
    EXPECT_FALSE(writer.Close());  // the echoed warning was buffered and fails too, silently
}
