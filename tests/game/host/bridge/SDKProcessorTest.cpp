// The advertisement entry points: forced advertisements rationed in real time, rewarded buttons that
// report their click, and reports passed through unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "game/host/HostTestSupport.h"
#include "host/analytics/QirnEvents.h"
#include "host/bridge/SDKProcessor.h"

using namespace hosttest;

namespace {

// Works on the shared SDKProcessor, with the clock set to absolute moments instead of steps.
class SDKProcessorTest : public ScriptedHostTest {
protected:
    // Turns an absolute moment into a step from the current real time. Moments within a test must
    // therefore ascend, since an earlier one would give a negative step.
    void At(double seconds) { Advance(seconds - engine::Time::realtimeSinceStartup()); }
    SDKProcessor& processor() { return SDKProcessor::Instance(); }
    // A screen's rewarded button: the click report, then the request; the reward reports its show entry.
    void PressAdButton() {
        processor().ReportEvent(QirnEvents::AD::AD_click::AD_fullspeed, false, "");
        // The processor takes the type first and the rewarded action next, whereas the manager's
        // ShowRewardAd takes the type last.
        processor().ShowRewardAd(ERewardAdType::COMMON,
                                 engine::Action::FromLambda(
                                     [this] {
                                         log_.push_back("granted");
                                         processor().ReportEvent(QirnEvents::AD::AD_show::AD_fullspeed, false,
                                                                 "");
                                     },
                                     engine::Owner::None()),
                                 nullptr);
    }
};

// The real time of one attempt and whether a request must leave for it.
struct ForceCall {
    double at;
    bool sent;
};

}  // namespace

TEST_F(SDKProcessorTest, ForcedAdsWaitTheQuietTimeAndThenOneInterval) {
    // Refused at 120.0 and sent at 130.0, after which the interval counts from the last one sent:
    // 249.9 is 119.9 s later and refused, 250.0 is exactly 120 s later and sent. 251.0 is too soon
    // again, and 371.0 is 121 s after 250.0.
    const std::vector<ForceCall> calls = {{60.0, false},  {120.0, false}, {130.0, true},  {200.0, false},
                                          {249.9, false}, {250.0, true},  {251.0, false}, {371.0, true}};
    for (const ForceCall& c : calls) {
        SCOPED_TRACE(c.at);
        At(c.at);
        host_->requests.clear();
        int runs = 0;
        processor().ShowForceAd(3, engine::Action::FromLambda([&] { ++runs; }, engine::Owner::None()));
        // The callback runs once whether or not the advertisement went out, so a caller waiting on
        // it is never held up by the rationing.
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(host_->requests,
                  c.sent ? std::vector<std::string>{R"({"type":6,"idx":3})"} : std::vector<std::string>{});
    }
}

TEST_F(SDKProcessorTest, ForcedAdsWithoutACallbackStillFollowTheTimer) {
    At(130.0);
    processor().ShowForceAd(0, nullptr);
    // Same moment as the first call, so it is refused; a null callback does not bypass the timer.
    processor().ShowForceAd(0, nullptr);
    EXPECT_EQ(host_->RequestsOfType(6).size(), 1u);
    // Holds the real time of the attempt that was sent.
    EXPECT_FLOAT_EQ(processor().PlayForceAdTime(), 130.0f);
}

TEST_F(SDKProcessorTest, TwoPressesWithinASecondSendOneRequestAndPayTheFirstButton) {
    At(10.0);
    processor().ShowRewardAd(ERewardAdType::FAST_DELIVERY, a_.OnRewarded(), nullptr);
    // Only 0.4 s after the first press, so B's request is dropped and its callback is not stored.
    // The answer below pays A.
    At(10.4);
    processor().ShowRewardAd(ERewardAdType::COMMON, b_.OnRewarded(), nullptr);
    host_->AnswerStatus("OnRewardAd", 2);
    Frame();
    EXPECT_EQ(host_->RequestsOfType(5), std::vector<std::string>{R"({"type":5,"rewardType":3})"});
    EXPECT_EQ(log_, (std::vector<std::string>{"A:rewarded", "hook:task"}));
}

TEST_F(SDKProcessorTest, AButtonWithoutAnAnswerReportsItsClickAndGrantsNothing) {
    At(10.0);
    PressAdButton();
    // Thirty frames without an answer must change nothing: the reward waits for the host, not for
    // time to pass.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(
        host_->RequestsOfType(2),
        std::vector<std::string>{R"({"eventId":"AD","key":"AD_click","value":"点击视频补满加速","type":2})"});

    // The same press is still pending and can be answered late. Its reward logs "granted" before
    // the task hook and then adds the show report as the newest request of type 2.
    host_->AnswerStatus("OnRewardAd", 2);
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"granted", "hook:task"}));
    EXPECT_EQ(host_->RequestsOfType(2).back(),
              R"({"eventId":"AD","key":"AD_show","value":"展示视频补满加速","type":2})");
}

TEST_F(SDKProcessorTest, TheOtherEntryPointsSendTheirRequestsAsTheyAre) {
    processor().LoadRewardAd(ERewardAdType::ADD_LEAFLETS);
    processor().ShowBannerAd(2, 1);
    processor().ShowSplashAd();
    // Holds a placeholder and an unclosed brace, and both must reach the wire untouched.
    processor().ReportEventCustom("custom", "k", "v {0} {", true);
    EXPECT_EQ(host_->requests, (std::vector<std::string>{
                                   R"({"type":4,"rewardType":1})",
                                   R"({"type":7,"idx":2,"status":1})",
                                   R"({"type":9})",
                                   R"({"eventId":"custom","key":"k","value":"v {0} {","type":2})",
                               }));
}
