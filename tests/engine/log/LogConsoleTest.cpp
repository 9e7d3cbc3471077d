// The console echo of the log: off silences every severity, listeners still hear every message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"

using engine::Log;

// Collects messages with a listener while stderr is captured, first with the console off and then
// with it on.
TEST(LogConsoleTest, ConsoleOffSilencesEverySeverityButListenersStillHearThem) {
    std::vector<std::string> heard;
    const int id = Log::AddListener([&](const std::string& m, const std::string&, engine::LogType) { heard.push_back(m); });
    Log::SetConsoleEnabled(false);
    testing::internal::CaptureStderr();
    Log::Warning("quiet warning");
    Log::Error("quiet error");
    Log::Exception("quiet exception");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(heard, (std::vector<std::string>{"quiet warning", "quiet error", "quiet exception"}));

    // Switching the console back on also leaves it on for later tests in the same process.
    Log::SetConsoleEnabled(true);
    testing::internal::CaptureStderr();
    Log::Error("loud error");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] loud error\n");
    // The listener holds a reference to heard, so it has to go before that vector does.
    Log::RemoveListener(id);
}
