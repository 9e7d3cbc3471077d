// Error lines and the log file: its name and folder, the 256-message limit, flushing every 16
// messages and at once for an exception, and the tagged markup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/log/LogUtil.h"
#include "framework/log/LogUtilHelper.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
std::string ReadFile(const std::string& path) {
    // Opened in binary so that "\n" in the expected texts matches the bytes on disk on every
    // platform. A file that can't be opened yields an empty string, which CountLines then counts
    // as zero lines.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

size_t CountLines(const std::string& text, const std::string& prefix) {
    size_t n = 0;
    std::istringstream in(text);
    // rfind with start 0 can match only at the beginning, so a line that merely contains the
    // prefix further on adds nothing; the comparison adds 1 or 0.
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

class LogUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(engine::LogType::Exception);
        LogUtilHelper::InitLogUtil(true);
    }
    // Declared before engine_, whose initializer reads its path; members are destroyed in reverse,
    // so the engine is gone before the folder object is.
    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
};
}  // namespace

TEST_F(LogUtilTest, FileLivesInLogFolderNamedAfterTheLaunchTime) {
    const std::string& path = LogUtil::OutputPath();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(data_.str()) / "Log");
    std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(name.rfind("log_", 0), 0u);
    // The launch time goes into the name without the separators a date and time are usually
    // written with: a slash would split the path and a colon isn't allowed in Windows file names.
    EXPECT_EQ(name.find_first_of("/ :"), std::string::npos);
    EXPECT_TRUE(LogUtil::HasWriter());
    LogUtilHelper::InitLogUtil(true);  // a second call does nothing
    EXPECT_EQ(LogUtil::OutputPath(), path);
}

TEST_F(LogUtilTest, FlushesEverySixteenMessagesAndStopsAfter256) {
    for (int i = 0; i < 15; ++i) Log::Info("line " + std::to_string(i));
    // ReadFile opens the file separately and sees only what was flushed, so 15 messages still
    // waiting count as 0 and the sixteenth brings out all 16 together.
    EXPECT_EQ(CountLines(ReadFile(LogUtil::OutputPath()), "line "), 0u);
    Log::Info("line 15");
    EXPECT_EQ(CountLines(ReadFile(LogUtil::OutputPath()), "line "), 16u);
    for (int i = 16; i < 300; ++i) Log::Info("line " + std::to_string(i));
    LogUtil::FlushOutput();
    std::string text = ReadFile(LogUtil::OutputPath());
    EXPECT_EQ(CountLines(text, "line "), 256u);
    EXPECT_NE(text.find("line 255\n"), std::string::npos);
    EXPECT_EQ(text.find("line 256\n"), std::string::npos);
}

TEST_F(LogUtilTest, WarningIsOneLineAndExceptionCarriesItsStackAndIsFlushed) {
    Log::Warning("careful");
    Log::Exception("boom");
    // Read without FlushOutput: two messages are far short of 16, so only the exception can have
    // pushed out both itself and the warning waiting before it.
    std::string text = ReadFile(LogUtil::OutputPath());
    auto at = text.find("careful\n");
    ASSERT_NE(at, std::string::npos);
    // "careful\n" is 8 characters long, so the exception has to begin at at + 8. A stack trace
    // below the warning would stand there instead and fail the comparison.
    EXPECT_EQ(text.compare(at + 8, 5, "boom\n"), 0);
    EXPECT_GT(text.size(), at + 8 + 5);  // the stack trace line follows the exception
}

TEST(LogUtilFormatTest, ErrorLinesFillArgumentsKeepBracesAndCarryTheStack) {
    std::string captured;
    // Each message overwrites the last, so a check sees only the newest one. The lambda holds a
    // reference to this local, which is why the listener is removed before the test returns.
    int id = Log::AddListener([&](const std::string& m, const std::string&, engine::LogType) { captured = m; });
    Log::SetConsoleLevel(engine::LogType::Exception);

    LogUtil::LogError("加载出来图片为空 path:{0}", "Atlas/Car");
    EXPECT_EQ(captured.rfind("加载出来图片为空 path:Atlas/Car\n", 0), 0u);
    EXPECT_GT(captured.size(), std::string("加载出来图片为空 path:Atlas/Car\n").size());

    LogUtil::LogError("图片为空");
    EXPECT_EQ(captured.rfind("图片为空\n", 0), 0u);
    // Without arguments the text isn't treated as a format: {0} stays and the doubled braces
    // aren't reduced to single ones.
    LogUtil::LogError("raw {0} {{x}}");
    EXPECT_EQ(captured.rfind("raw {0} {{x}}\n", 0), 0u);

    // The leading :: picks the global LogType; the using directive also brings in engine::LogType,
    // so the bare name would be ambiguous.
    LogUtil::LogError(::LogType::Res, "tag {0}", 3);
    EXPECT_EQ(captured.rfind("<color=><size=0>tag 3</size></color> \n", 0), 0u);

    LogUtil::EnableStackTrace(false);
    LogUtil::LogError("plain");
    // Compared whole, not by prefix: with the stack off, the line break after the message goes
    // too.
    EXPECT_EQ(captured, "plain");
    LogUtil::EnableStackTrace(true);
    Log::RemoveListener(id);
}
