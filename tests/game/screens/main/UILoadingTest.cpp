// The loading curtain on its real template: the order of its start, slide-in, hold, completion and
// slide-out, the three kinds of hold, and a curtain started over a running one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartUpFixture.h"

namespace startuptest {
namespace {

// Steps the loading curtain frame by frame, at 30 frames a second, and follows it through the
// offsets of its black mask. Start hands the curtain two callbacks that log their name and frame
// into events, and Frames advances the game and that frame count together. Each test must set
// curtain from UILoading::Instance() before calling Start or a mask helper, since all of them
// dereference it.
class UILoadingTest : public StartUpFixture {
protected:
    void SetUp() override { Boot(); }

    // The left offset runs from the screen width down to 0 during the slide-in, while the right
    // offset runs from 0 to below zero during the slide-out. The screen is covered only when both
    // are 0.
    float MaskMinX() const { return curtain->BlackMask()->rectTransform()->offsetMin().x; }
    float MaskMaxX() const { return curtain->BlackMask()->rectTransform()->offsetMax().x; }
    bool SpinnerShown() const { return curtain->Spinner()->sceneObject()->activeSelf(); }
    // Starts a curtain whose callbacks note the frame they ran in.
    void Start(float waitTime) {
        curtain->ShowLoading(
            "", waitTime,
            engine::Action::FromLambda([this] { events.push_back("start@" + std::to_string(frame)); }, curtain),
            engine::Action::FromLambda(
                [this] {
                    events.push_back("completed@" + std::to_string(frame));
                    // Taken inside the callback, because the slide-out starts right afterwards and
                    // a later look would find the mask already moving.
                    coveredAtCompletion = MaskMinX() == 0.0f && MaskMaxX() == 0.0f && curtain->IsShow();
                },
                curtain));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Raised before the step, so a callback that runs in the nth step logs n.
            ++frame;
            Step(1);
        }
    }

    UILoading* curtain = nullptr;
    std::vector<std::string> events;
    int frame = 0;
    bool coveredAtCompletion = false;
};

TEST_F(UILoadingTest, TheFirstReadCreatesTheHiddenCurtain) {
    // Curtain() only looks the view up, while Instance() creates it on first use, so this check
    // has to come before the first Instance() call.
    ASSERT_EQ(Curtain(), nullptr);
    ASSERT_NE(UILoading::Instance(), nullptr);
    EXPECT_FALSE(UILoading::Instance()->IsShow());
    EXPECT_EQ(UILoading::Instance(), Curtain());
    ASSERT_NE(Curtain()->BlackMask(), nullptr);
    EXPECT_EQ(Curtain()->BlackMaskImage()->color().a, 1.0f) << "opaque black";
}

// Slides take 0.3 s (9 or 10 frames, as the frame times add up); the hold counts after the slide-in.
TEST_F(UILoadingTest, ACurtainSlidesInHoldsCompletesWhileCoveringAndSlidesOut) {
    struct Case {
        float waitTime;
        int holdFrames;  // from the end of the slide-in to the completion
    };
    for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 30}}) {
        curtain = UILoading::Instance();
        // Both cases run on the same curtain, so the log and the frame count start afresh for
        // each.
        events.clear();
        frame = 0;
        Start(c.waitTime);
        ASSERT_EQ(events, std::vector<std::string>{"start@0"}) << "the start runs inside the call";
        EXPECT_TRUE(curtain->IsShow());
        EXPECT_EQ(MaskMinX(), Views().SCREEN_SIZE().x) << "collapsed at the right edge";
        EXPECT_FALSE(SpinnerShown());
        Frames(4);
        EXPECT_GT(MaskMinX(), 0.0f);
        EXPECT_LT(MaskMinX(), Views().SCREEN_SIZE().x);
        EXPECT_FALSE(SpinnerShown());
        while (MaskMinX() > 0.0f && frame < 12) Frames(1);
        const int slideEnd = frame;
        EXPECT_GE(slideEnd, 9);
        EXPECT_LE(slideEnd, 10);
        EXPECT_EQ(SpinnerShown(), c.waitTime > 0.0f) << c.waitTime;
        while (events.size() < 2 && frame < 60) Frames(1);
        ASSERT_EQ(events.size(), 2u) << c.waitTime;
        // Takes the frame out of the logged text: "completed@40" gives 40, and with the slide-in
        // ending at frame 10 the hold lasted 30 frames.
        const int completed = std::stoi(events[1].substr(events[1].find('@') + 1));
        EXPECT_GE(completed - slideEnd, c.holdFrames) << c.waitTime;
        EXPECT_LE(completed - slideEnd, c.holdFrames + 1) << c.waitTime;
        EXPECT_TRUE(coveredAtCompletion);
        EXPECT_FALSE(SpinnerShown());
        // Five frames are about half of the 0.3 s slide-out, so the right edge lies strictly
        // between 0 and minus the screen width. Five more finish it and hide the curtain.
        Frames(5);
        EXPECT_LT(MaskMaxX(), 0.0f) << "sliding off to the left";
        EXPECT_GT(MaskMaxX(), -Views().SCREEN_SIZE().x);
        EXPECT_TRUE(curtain->IsShow());
        Frames(5);
        EXPECT_FALSE(curtain->IsShow());
    }
}

TEST_F(UILoadingTest, ANegativeHoldLastsUntilLoopingIsTurnedOff) {
    curtain = UILoading::Instance();
    Start(-1.0f);
    // Two seconds pass with only the start logged. Once looping is off, a single further frame
    // brings the completion.
    Frames(60);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(curtain->IsShow());
    curtain->SetLooping(false);
    Frames(1);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(UILoadingTest, ANewCurtainDropsTheRunningOnesCompletionAndCoversTheWholeScreenAgain) {
    curtain = UILoading::Instance();
    int firstCompleted = 0;
    curtain->ShowLoading("", 1.0f, {}, engine::Action::FromLambda([&] { ++firstCompleted; }, curtain));
    Frames(20);  // in the hold
    Start(0.0f);
    EXPECT_EQ(MaskMinX(), Views().SCREEN_SIZE().x) << "slides in again from the right";
    Frames(60);
    EXPECT_EQ(firstCompleted, 0);
    // The dropped curtain never writes to events, so the two entries are the start and completion
    // of its successor.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(curtain->IsShow());

    // Started while the last one slides out: the new one spans the screen once it is in.
    Start(1.0f);
    // At most 10 frames of slide-in and 31 of hold, then 4 more, which lands in the middle of the
    // slide-out.
    Frames(10 + 31 + 4);
    ASSERT_LT(MaskMaxX(), 0.0f);
    Start(1.0f);
    Frames(10);
    EXPECT_EQ(MaskMinX(), 0.0f);
    // The interrupted slide-out had left the right offset negative. If the new start did not reset
    // it, a strip at the right edge would stay uncovered.
    EXPECT_EQ(MaskMaxX(), 0.0f);
    EXPECT_TRUE(CurtainCovers());
}

TEST_F(UILoadingTest, SetLoadingShowsAndHidesAtOnceWithoutASlide) {
    curtain = UILoading::Instance();
    curtain->SetLoading(true, "", 0.5f);
    EXPECT_TRUE(curtain->IsShow());
    EXPECT_EQ(MaskMinX(), 0.0f);
    // One second, twice the 0.5 passed in, and the curtain still stands until SetLoading(false).
    Frames(30);
    EXPECT_TRUE(curtain->IsShow()) << "no routine ends it";
    curtain->SetLoading(false, "", 0.0f);
    EXPECT_FALSE(curtain->IsShow());
}

TEST_F(UILoadingTest, TheCurtainSwallowsTapsMeantForTheScreenBelow) {
    ASSERT_NE(Title(), nullptr);
    curtain = UILoading::Instance();
    Start(2.0f);
    // Ten frames complete the slide-in, and the two-second hold keeps the mask over the whole
    // screen when the tap comes.
    Frames(10);
    TapScreen();
    EXPECT_FALSE(Title()->IsClickBlackMask());
}

}  // namespace
}  // namespace startuptest
