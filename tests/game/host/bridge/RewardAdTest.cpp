// Rewarded advertisements: the statuses of "OnRewardAd", the repeat guard, and how pending callbacks
// are settled, once each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Time.h"
#include "framework/app/GameComponents.h"
#include "game/host/HostTestSupport.h"
#include "game/screens/main/ToastProbe.h"
#include "support/LogCapture.h"

using namespace hosttest;

namespace {

// Drives one rewarded advertisement at a time: Ask sends a request with a recorder's two
// callbacks, Answer plays the host's reply. What ran is read from log_, what still waits from the
// manager's two action slots.
class RewardAdTest : public ScriptedHostTest {
protected:
    // The toast panel is loaded from its template.
    RewardAdTest() {
        // Both registrations happen in the constructor, so they are in place before gtest calls
        // SetUp or a test body.
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
    // Does not move the clock. A test that needs its request sent must first advance past the
    // repeat guard.
    void Ask(Recorder& r, ERewardAdType type = ERewardAdType::COMMON) {
        sdk().ShowRewardAd(r.OnRewarded(), r.OnShown(), type);
    }
    // Steps a frame after the answer, so the checks that follow see its effects.
    void Answer(int status) {
        host_->AnswerStatus("OnRewardAd", status);
        Frame();
    }
    // A slot is emptied once its callback has run or been dropped, so a non-null action means
    // still waiting.
    bool Pending(const engine::Action& slot) const { return !slot.IsNull(); }
};

constexpr const char* kNoNetwork = "当前无网络连接,无法观看激励视频";

// The expected outcome of one status: the log entries in order, which slots stay filled, and
// whether the no-network toast shows (toasts is 0 or 1).
struct StatusCase {
    int status;
    std::vector<std::string> ran;
    bool shownPending;
    bool rewardedPending;
    int toasts;
};

}  // namespace

TEST_F(RewardAdTest, EachStatusSettlesThePendingCallbacksAsTheProtocolSays) {
    // Status 1 uses up only the shown callback and 2 only the rewarded one; 4 and 5 leave both
    // waiting. The remaining values, including negative and very large ones, empty both slots
    // without running anything.
    const std::vector<StatusCase> cases = {
        {1, {"A:shown"}, false, true, 0},
        {2, {"A:rewarded", "hook:task"}, true, false, 0},
        {4, {}, true, true, 0},
        {5, {}, true, true, 1},
        {3, {}, false, false, 0},
        {0, {}, false, false, 0},
        {-1, {}, false, false, 0},
        {6, {}, false, false, 0},
        {2147483647, {}, false, false, 0},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status));
        log_.clear();
        Advance(2.0);  // past the repeat guard
        // The toast raised by the row with status 5 must not still be up when the next row expects
        // none.
        toastprobe::Dismiss();
        // Also refills both slots, replacing whatever an earlier row left pending, so each row
        // starts from the same state.
        Ask(a_);
        Answer(c.status);
        EXPECT_EQ(log_, c.ran);
        EXPECT_EQ(Pending(sdk().onRewardAdShown), c.shownPending);
        EXPECT_EQ(Pending(sdk().onRewardCompleted), c.rewardedPending);
        EXPECT_EQ(toastprobe::Shown(), c.toasts == 1 ? kNoNetwork : "");
    }
}

TEST_F(RewardAdTest, NoNetworkShowsTheToastAndALaterWatchStillRewards) {
    Advance(2.0);
    Ask(a_);
    Answer(5);
    EXPECT_EQ(toastprobe::Shown(), kNoNetwork);
    EXPECT_TRUE(log_.empty());
    // No second Ask is needed: status 5 left the pair in place, so this answer still pays A.
    Answer(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"A:rewarded", "hook:task"}));
}

TEST_F(RewardAdTest, ShownThenWatchedRunsEachCallbackOnceInOrder) {
    Advance(2.0);
    Ask(a_);
    Answer(1);
    Answer(2);
    Answer(1);
    Answer(2);  // a repeated answer finds nothing pending: only the task hook counts it
    EXPECT_EQ(log_, (std::vector<std::string>{"A:shown", "A:rewarded", "hook:task", "hook:task"}));
}

TEST_F(RewardAdTest, AfterACancelAWatchGrantsNothingButCountsTheTask) {
    Advance(2.0);
    Ask(a_);
    Answer(3);
    // The cancel emptied both slots, so the watch finds no callback and only the task hook logs.
    Answer(2);
    EXPECT_EQ(log_, std::vector<std::string>{"hook:task"});
}

TEST_F(RewardAdTest, AnUnknownStatusIsLoggedAndGrantsNothing) {
    Advance(2.0);
    Ask(a_);
    // Starts capturing after the request, so that only warnings raised by the answers are counted.
    testsupport::LogCapture log;
    Answer(42);
    EXPECT_TRUE(log_.empty());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("42"), std::string::npos);
    Answer(3);  // a known cancel is not warned about
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(RewardAdTest, TheRepeatGuardCountsRealTimeFromTheLastRequestSent) {
    Advance(2.0);
    // Sent at 0 s, then tried at 0.5, 1.0 and 1.5 s. The dropped tries must not restart the guard:
    // if they did, the last one would be only 0.5 s after its predecessor and would be dropped
    // too.
    Ask(a_, ERewardAdType::DOUBLE_PROTIF);
    Advance(0.5);
    Ask(b_, ERewardAdType::REPAIR_CAR);  // dropped
    Advance(0.5);
    Ask(b_, ERewardAdType::REPAIR_CAR);  // exactly 1.0 s after the one sent: still dropped
    Advance(0.5);
    Ask(b_, ERewardAdType::REPAIR_CAR);  // 1.5 s after: sent
    EXPECT_EQ(host_->RequestsOfType(5),
              (std::vector<std::string>{R"({"type":5,"rewardType":2})", R"({"type":5,"rewardType":5})"}));
}

TEST_F(RewardAdTest, TheGuardDoesNotCountGameTime) {
    Advance(2.0);
    Ask(a_);
    // Only the scale of game time changes. A guard measured in game time could open within this
    // frame; one measured in real time stays shut.
    engine::Time::SetTimeScale(100.0f);
    Frame();  // game time races ahead, real time moves one frame
    Ask(b_);
    EXPECT_EQ(host_->RequestsOfType(5).size(), 1u);
}

// A second request within the guard leaves the pair of the advertisement in flight: the watch pays
// the button that asked for the advertisement being shown, and the dropped request's callbacks never run.
TEST_F(RewardAdTest, ADroppedRequestKeepsTheRewardOfTheOneInFlight) {
    Advance(2.0);
    Ask(a_);
    Advance(0.5);
    Ask(b_);
    Answer(1);
    Answer(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"A:shown", "A:rewarded", "hook:task"}));
}

TEST_F(RewardAdTest, ALaterRequestReplacesAnUnansweredOne) {
    Advance(2.0);
    Ask(a_);
    // 1.5 s is past the guard, so B's request is really sent and its pair takes the slots. A's
    // callbacks are gone without having run.
    Advance(1.5);
    Ask(b_);
    Answer(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"B:rewarded", "hook:task"}));
}

TEST_F(RewardAdTest, ARewardedCallbackThatAsksForAnotherAdKeepsTheNewPair) {
    // A rewarded callback that asks for another advertisement while it is itself being run.
    struct Chain {
        std::function<void()> askAgain;
        int runs = 0;
        void Rewarded() {
            ++runs;
            askAgain();
        }
    } chain{[this] {
        // The nested request has to get past the guard as well, or B's pair would never be stored.
        Advance(2.0);
        Ask(b_);
    }};
    Advance(2.0);
    sdk().ShowRewardAd(engine::Action::Bind<&Chain::Rewarded>(&chain, engine::Owner::None()), nullptr,
                       ERewardAdType::COMMON);
    Answer(2);
    EXPECT_EQ(chain.runs, 1);
    // The slot must be emptied before the callback runs. Emptying it afterwards would wipe out the
    // pair that B has just stored.
    EXPECT_TRUE(Pending(sdk().onRewardCompleted));
    Answer(2);
    EXPECT_EQ(chain.runs, 1);
    // One hook entry per watch; B is paid by the second answer, not by the first.
    EXPECT_EQ(log_, (std::vector<std::string>{"hook:task", "B:rewarded", "hook:task"}));
}

TEST_F(RewardAdTest, ACallbackWhoseOwnerIsGoneIsSkipped) {
    struct Panel : engine::Component {
        // Points at a counter in the test, which outlives the panel and can still be read after
        // the panel is destroyed.
        int* hits = nullptr;
        void Rewarded() { ++*hits; }
    };
    int hits = 0;
    auto* panel = engine::SceneObject::Create("Panel")->AddComponent<Panel>();
    panel->hits = &hits;
    Advance(2.0);
    sdk().ShowRewardAd(engine::Action::Bind<&Panel::Rewarded>(panel), nullptr, ERewardAdType::COMMON);
    // Destroyed at once, so the owner is already gone when the answer arrives. The task hook still
    // counts the watch.
    engine::Object::DestroyImmediate(panel->sceneObject());
    Answer(2);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(log_, std::vector<std::string>{"hook:task"});
}

TEST_F(RewardAdTest, JustClearDropsWithoutRunning) {
    Advance(2.0);
    Ask(a_);
    // True empties the slot without running it, while false on the next line runs the callback and
    // then empties it. Neither direct call goes through the host's answer, so no task hook is
    // logged.
    sdk().OnRewardAdShown(true);
    sdk().OnRewardCompleted(false);
    EXPECT_EQ(log_, std::vector<std::string>{"A:rewarded"});
    EXPECT_FALSE(Pending(sdk().onRewardAdShown));
    EXPECT_FALSE(Pending(sdk().onRewardCompleted));
}
