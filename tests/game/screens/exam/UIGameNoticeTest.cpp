// The mini-game notice on its real template: the start notice counts down and closes itself, the end
// notice closes on a tap of its mask, plays its result's effect and sound, and runs its callback once.
#include <gtest/gtest.h>

#include <string>

#include "ExamFixture.h"
#include "screens/exam/UIGameNotice.h"

namespace {

// Each test shows notices through the static ShowGameNotice and then looks them up again through
// Notice(), because the registered instance changes as notices close and new ones replace them.
class UIGameNoticeTest : public examtest::ExamFixture {
protected:
    // A fatal failure inside Boot() also ends SetUp, and the test body is then skipped.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Boot()); }
    // An end notice whose callback counts its runs.
    void ShowEnd(bool isWin, const std::string& text = "恭喜通过") {
        // isWin picks the stamp icon and is also passed on as the result. The callback captures
        // the fixture and adds to closed_, so the count runs on over several notices in one test.
        UIGameNotice::ShowGameNotice(false, 0, text, "", isWin ? "GameIcon$chenggong" : "GameIcon$shibai",
                                     engine::Action::FromLambda([this] { ++closed_; }, engine::Owner::None()), isWin);
        Step(1);
    }
    // Null once the notice has closed, so tests ask again after each step or tap.
    static UIGameNotice* Notice() { return UIGameNotice::Instance(); }
    int closed_ = 0;
};

TEST_F(UIGameNoticeTest, AStartNoticeCountsThreeTwoOneAndClosesItselfAfterThreeSecondsWhateverIsTapped) {
    UIGameNotice::ShowGameNotice(true, 3, "躲开路上的障碍", "GameIcon$title_bizhang", "", {}, true);
    UIGameNotice* notice = Notice();
    ASSERT_NE(notice, nullptr) << Errors();
    EXPECT_TRUE(Shows(notice, "BG/TitleImage"));
    EXPECT_FALSE(Shows(notice, "BG/EndImage"));
    EXPECT_TRUE(Shows(notice, "BG/Content"));
    EXPECT_EQ(TextAt(notice, "BG/Content"), "躲开路上的障碍");
    // The icon argument "GameIcon$title_bizhang" is split at the dollar sign into atlas and sprite
    // name.
    EXPECT_EQ(Find(notice, "BG/TitleImage")->GetComponent<AtlasImage>()->atlasName(), "GameIcon");
    EXPECT_EQ(Find(notice, "BG/TitleImage")->GetComponent<AtlasImage>()->spriteName(), "title_bizhang");
    EXPECT_EQ(TextAt(notice, "BG/CountDown"), "3");
    // A text is added only when it differs from the last one, so a digit that stays up for many
    // frames gives one entry.
    std::vector<std::string> seen{TextAt(notice, "BG/CountDown")};
    for (int frame = 0; frame < 95 && Notice() != nullptr; ++frame) {
        // Iterations 0, 20, 40, 60 and 80 tap the mask instead of stepping; none of these taps may
        // shorten the countdown.
        if (frame % 20 == 0) {
            TapMaskCorner();
        } else {
            Step(1);
        }
        if (Notice() && seen.back() != TextAt(Notice(), "BG/CountDown")) seen.push_back(TextAt(Notice(), "BG/CountDown"));
        // At 30 frames a second, 85 iterations are about 2.8 s and the loop's limit of 95 about
        // 3.2 s, so the close must fall between the two.
        if (frame < 85) {
            ASSERT_NE(Notice(), nullptr) << "closed early, at frame " << frame;
        }
    }
    EXPECT_EQ(Notice(), nullptr) << "still up after 3 s";
    // Only the first three texts count, whatever follows "1". The min keeps the range inside the
    // vector when fewer were seen, so the comparison fails cleanly.
    EXPECT_EQ((std::vector<std::string>{seen.begin(), seen.begin() + std::min<size_t>(3, seen.size())}),
              (std::vector<std::string>{"3", "2", "1"}));
    Step(1);
    EXPECT_EQ(UIManager::Instance().TryGetView("UIGameNotice"), nullptr);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIGameNoticeTest, AnEndNoticeHidesItsCountdownAndClosesOnTheFirstTapRunningItsCallbackOnce) {
    ShowEnd(true);
    UIGameNotice* notice = Notice();
    ASSERT_NE(notice, nullptr) << Errors();
    EXPECT_FALSE(Shows(notice, "BG/CountDown"));
    EXPECT_FALSE(Shows(notice, "BG/TitleImage"));
    EXPECT_TRUE(Shows(notice, "BG/EndImage"));
    StepSeconds(1.0f);
    EXPECT_NE(Notice(), nullptr) << "an end notice waits for its tap";
    TapMaskCorner();
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(closed_, 1);
    // This tap comes after the close and must not run the callback again.
    TapMaskCorner();
    notice = nullptr;
    EXPECT_EQ(closed_, 1);
}

TEST_F(UIGameNoticeTest, ClosingTwiceInOneFrameRunsTheCallbackOnceAndLeavesALaterNoticeRegistered) {
    ShowEnd(false);
    UIGameNotice* first = Notice();
    ASSERT_NE(first, nullptr);
    first->DestroySelf();
    // The game's next notice, shown in the same frame, before the old panel is gone.
    UIGameNotice::ShowGameNotice(false, 0, "", "", "GameIcon$chenggong", {}, true);
    // By now the registration belongs to the second notice, so closing the first again must leave
    // it alone. No frame is stepped in between, and the second notice has an empty callback, so
    // closed_ counts the first alone.
    first->DestroySelf();
    EXPECT_EQ(closed_, 1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_NE(Notice(), first);
    EXPECT_EQ(UIManager::Instance().TryGetView("UIGameNotice"), Notice());
}

TEST_F(UIGameNoticeTest, AnEmptyTextHidesTheContent) {
    ShowEnd(true, "");
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FALSE(Shows(Notice(), "BG/Content"));
}

TEST_F(UIGameNoticeTest, AWinPlaysVictoryAndItsSoundALossDefeatedAndItsSound) {
    struct Case {
        bool win;
        const char* effect;
        const char* sound;
        const char* other;
        const char* stamp;
    };
    for (const Case& c : {Case{true, "Victory", "game_win", "game_defeat", "chenggong"},
                          Case{false, "Defeated", "game_defeat", "game_win", "shibai"}}) {
        SCOPED_TRACE(c.effect);
        // Silences the previous case, or its game_win would still be playing when the loss case
        // expects it not to be.
        AudioManager::Instance()->StopSound();
        ShowEnd(c.win);
        UIGameNotice* notice = Notice();
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(notice->Effect(), nullptr) << Errors();
        EXPECT_EQ(notice->EffectName(), c.effect);
        EXPECT_EQ(notice->Effect()->sceneObject()->name(), c.effect);
        EXPECT_TRUE(notice->Effect()->IsPlaying());
        EXPECT_EQ(Find(notice, "BG/EndImage")->GetComponent<AtlasImage>()->spriteName(), c.stamp);
        EXPECT_TRUE(Playing(c.sound));
        EXPECT_FALSE(Playing(c.other));
        // Taken before the tap, since the effect is checked after its notice has closed.
        ParticlePoolService* effect = notice->Effect();
        TapMaskCorner();
        EXPECT_FALSE(effect->IsPlaying()) << "the effect goes back to its pool with the notice";
        EXPECT_NE(effect->sceneObject()->parent(), nullptr);
    }
    EXPECT_EQ(closed_, 2);
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(UIGameNoticeTest, ANewNoticeWhileOneCountsRestartsTheCountdownOnTheSamePanel) {
    UIGameNotice::ShowGameNotice(true, 3, "a", "GameIcon$title_dati", "", {}, true);
    UIGameNotice* first = Notice();
    ASSERT_NE(first, nullptr);
    StepSeconds(2.0f);
    EXPECT_EQ(TextAt(first, "BG/CountDown"), "1");
    UIGameNotice::ShowGameNotice(true, 3, "b", "GameIcon$title_dati", "", {}, true);
    EXPECT_EQ(Notice(), first);
    EXPECT_EQ(TextAt(first, "BG/Content"), "b");
    // Without a restart the first countdown would have ended 1 s into this wait; with it, 0.5 s is
    // left.
    StepSeconds(2.5f);
    ASSERT_EQ(Notice(), first) << "the countdown started again from 3";
    StepSeconds(1.0f);
    EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
