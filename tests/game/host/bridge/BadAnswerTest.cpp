// Malformed, truncated and hostile answers from the host: each is logged and ignored, nothing runs,
// nothing pending is lost, and nothing crashes, also for thousands of random texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/host/HostTestSupport.h"
#include "host/bridge/HostAnswer.h"
#include "support/LogCapture.h"

using namespace hosttest;

namespace {

// Starts each test with a reward advertisement pending and an extension handler that writes to the
// log, so a bad answer that wrongly gets through leaves a trace. Answers are handed to the
// scripted host and take effect in the next frame, so each check follows a Frame call. Tests
// compare the log with exact lists and count warnings, which catches both a callback that should
// not run and a bad answer that passes in silence.
class BadAnswerTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        ScriptedHostTest::SetUp();
        Advance(2.0);
        sdk().ShowRewardAd(a_.OnRewarded(), a_.OnShown(), ERewardAdType::COMMON);
        listener_->onExtendHandler = engine::Delegate<void(const engine::Json&)>::FromLambda(
            [this](const engine::Json&) { log_.push_back("extend"); }, engine::Owner::None());
    }
    // Both callbacks must still be held: losing either would cost the player the reward or its
    // shown notice when the real answer comes.
    bool BothPending() { return !sdk().onRewardCompleted.IsNull() && !sdk().onRewardAdShown.IsNull(); }
};

// Nested(2) gives "[[]]". The text is well formed at any depth, so a refusal is due to depth
// alone.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

const std::vector<std::string>& BadStatusAnswers() {
    static const std::vector<std::string> answers = {
        "",
        " ",
        "{",
        "not json",
        R"({"status":2)",
        R"({"status":2}})",
        R"({"status":2} trailing)",
        "[]",
        "null",
        "2",
        R"("{\"status\":2}")",
        R"({})",
        R"({"err":"no status"})",
        R"({"Status":2})",
        R"({"status":"2"})",
        R"({"status":2.0})",
        R"({"status":2.5})",
        R"({"status":true})",
        R"({"status":null})",
        R"({"status":[2]})",
        R"({"status":{"v":2}})",
        R"({"status":4294967298})",   // 2 once cut to 32 bits
        R"({"status":-4294967294})",  // likewise
        R"({"status":2147483648})",
        R"({"status":18446744073709551618})",
        R"({"status":1e400})",
        R"({"status":-0.0})",
        "{\"status\":2,\"err\":\"\xff\xfe\"}",  // not UTF-8
        std::string("{\"status\":2}\0", 13),
        Nested(100000),
        "{\"status\":2,\"pad\":\"" + std::string(HostAnswer::kMaxTextBytes, 'x') + "\"}",
    };
    return answers;
}

}  // namespace

TEST_F(BadAnswerTest, EachBadAdvertisementAnswerIsLoggedAndChangesNothing) {
    for (const std::string& answer : BadStatusAnswers()) {
        // Cut short because two of the answers are huge; Nested(100000) alone has 200000
        // characters.
        SCOPED_TRACE(answer.substr(0, 60));
        for (const char* method : {"OnRewardAd", "OnForceAd", "OnBannerAd"}) {
            // A fresh capture for each answer, so the count of one below belongs to this method
            // and this text.
            testsupport::LogCapture log;
            host_->Answer(method, answer);
            Frame();
            EXPECT_EQ(log.warnings.size(), 1u) << method;
        }
        EXPECT_TRUE(log_.empty());
        EXPECT_TRUE(BothPending());
        EXPECT_EQ(sdk().ForceAdTime, 0.0f);
    }
    host_->AnswerStatus("OnRewardAd", 2);  // the pending reward survived all of them
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"A:rewarded", "hook:task"}));
}

TEST_F(BadAnswerTest, BadExtensionAnswersAreLoggedAndIgnored) {
    // Nested(65) is the first depth refused; the same text at depth 64 is accepted below.
    for (const std::string& answer : {std::string(""), std::string("{"), std::string("[1,2"), Nested(65)}) {
        testsupport::LogCapture log;
        host_->Answer("OnExtendFunc", answer);
        Frame();
        EXPECT_EQ(log.warnings.size(), 1u);
    }
    EXPECT_TRUE(log_.empty());
    host_->Answer("OnExtendFunc", Nested(64));
    // Two answers wait for the same frame and both must reach the handler, in contrast to the
    // reward callback, which runs once.
    host_->Answer("OnExtendFunc", R"({"any":["value",1,null]})");
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"extend", "extend"}));
}

TEST_F(BadAnswerTest, AMistypedErrorTextDoesNotCostTheReward) {
    testsupport::LogCapture log;
    // Status 2 is valid, so the number in err costs one warning but the reward is still paid.
    host_->Answer("OnRewardAd", R"({"status":2,"err":404})");
    Frame();
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log_, (std::vector<std::string>{"A:rewarded", "hook:task"}));
}

TEST_F(BadAnswerTest, ExtraKeysAndAnyErrorTextAreAccepted) {
    testsupport::LogCapture log;
    // Status 1 only reports the advertisement as shown, so neither the reward nor the task hook
    // appears in the log.
    host_->Answer("OnRewardAd", R"({"err":"\u0000\"","extra":[1,{}],"status":1})");
    Frame();
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(log_, std::vector<std::string>{"A:shown"});
}

TEST_F(BadAnswerTest, InitAndExitIgnoreTheirText) {
    testsupport::LogCapture log;
    host_->Answer("OnInitSuccess", "\xff garbage {");
    host_->Answer("OnExitSuccess", "");
    Frame();
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(listener_->IsInited());
}

// Random texts: byte soup, and valid answers cut, spliced and flipped at random places.
TEST_F(BadAnswerTest, ThousandsOfRandomAnswersNeverCrash) {
    // A fixed seed repeats the same texts on each run with the same standard library, so a crash
    // can be reproduced.
    std::mt19937 rng(20240611);
    const std::vector<std::string> seeds = {R"({"status":2,"err":""})", R"({"status":1})",
                                            R"({"status":5,"err":"x"})", R"([{"a":[1,2,{"b":null}]}])",
                                            R"({"type":0,"listenerGOName":"App"})"};
    const char* methods[] = {"OnRewardAd",   "OnForceAd",     "OnBannerAd",
                             "OnExtendFunc", "OnInitSuccess", "OnExitSuccess"};
    // Gives an index from 0 to n - 1. n must not be 0, since n - 1 would wrap round; the edit loop
    // stops on an empty text for this reason.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        if (i % 3 == 0) {
            text.resize(pick(64));
            for (char& ch : text) ch = static_cast<char>(pick(256));
        } else {
            text = seeds[pick(seeds.size())];
            const int edits = 1 + static_cast<int>(pick(4));
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const size_t at = pick(text.size());
                switch (pick(3)) {
                    case 0:
                        text.resize(at);
                        break;
                    case 1:
                        text[at] = static_cast<char>(pick(256));
                        break;
                    default:
                        text.insert(at, seeds[pick(seeds.size())].substr(0, pick(12)));
                        break;
                }
            }
        }
        host_->Answer(methods[pick(6)], text);
        // Lets about fifty answers pile up and arrive in one frame. The last such frame is at
        // 3950, so the Frame after the loop delivers the remaining 49.
        if (i % 50 == 0) Frame();
    }
    Frame();
    // Whatever got through was a well-formed answer; each callback ran at most once.
    int rewarded = 0;
    // A random text may be a valid status 2, so one reward is allowed; a second would mean the
    // callback was not used up.
    for (const auto& entry : log_) rewarded += entry == "A:rewarded";
    EXPECT_LE(rewarded, 1);
}
