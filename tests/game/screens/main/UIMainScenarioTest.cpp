// The main HUD in play: taps through the event system, the panels they ask for, the refreshes the
// events drive, and the countdowns read from the game clock.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "HudFixture.h"
#include "data/config/ConfigManager.h"
#include "data/config/GameConst.h"
#include "data/player/RuntimeProperty.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/app/App.h"
#include "framework/ui/AtlasImage.h"
#include "support/TempFolder.h"
#include "game/screens/main/ToastProbe.h"

namespace hudtest {
namespace {

// Opens the HUD afresh for each test and plays it from outside: taps go in by object path, and the
// results are read from shown objects, texts, toasts and the view manager. Game state is mostly
// written straight into the player's record, after which a broadcast or a stepped frame lets the
// HUD take it up. SetUp keeps the opened HUD for the test body and clears what was logged while it
// opened. Tests that read a toast dismiss an earlier one first where it could be mistaken for the
// new one.
class UIMainScenarioTest : public HudFixture {
protected:
    void SetUp() override {
        hud = OpenHud();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use hud
        // without checking it again.
        ASSERT_NE(hud, nullptr) << Errors();
        errors_.clear();
    }
    // A path that finds nothing yields a marker text, so the comparison fails with a readable
    // value instead of a crash. The object found must carry a Text itself, not on a child.
    std::string TextAt(std::string_view path) {
        engine::SceneObject* obj = At(hud, path);
        return obj ? obj->GetComponent<engine::Text>()->text() : std::string("<missing>");
    }
    UIMain* hud = nullptr;
};

TEST_F(UIMainScenarioTest, ExamButtonNeedsAFullExamOfGraduates) {
    const int32_t trigger = GameConst::EXAM_TRIGGER_CNT();
    auto& graduates = Player().Info()->GraduatesStudents;
    // Only the length of the list matters to these checks, so the entries are filler. One short of
    // the trigger is the last state in which the exam stays closed: with a trigger of 5, four
    // entries show 4/5.
    graduates.assign(static_cast<size_t>(trigger - 1), 1);
    Broadcast(PEvent::StudentCompleted);
    Step(1);
    EXPECT_EQ(TextAt("Bottom/PassedCntBtn/Slider/Progress"), std::to_string(trigger - 1) + "/" + std::to_string(trigger));
    EXPECT_FALSE(Shows(hud, "Bottom/PassedCntBtn/Flash"));
    // Clears an earlier toast, so that the text read after the tap can only come from the tap.
    toastprobe::Dismiss();
    Tap(hud, "Bottom/PassedCntBtn");
    EXPECT_EQ(toastprobe::Shown(), "待考人数不足，再接再厉！");
    EXPECT_EQ(MissingViewRequests("UIExam"), 0);

    graduates.push_back(1);
    Broadcast(PEvent::StudentCompleted);
    Step(1);
    EXPECT_TRUE(Shows(hud, "Bottom/PassedCntBtn/Flash"));
    EXPECT_FLOAT_EQ(At(hud, "Bottom/PassedCntBtn/Slider")->GetComponent<engine::Slider>()->value(), 1.0f);
    toastprobe::Dismiss();
    Tap(hud, "Bottom/PassedCntBtn");
    EXPECT_FALSE(toastprobe::IsShown());
    BaseUI* exam = UIManager::Instance().TryGetView("UIExam");
    EXPECT_TRUE(exam && exam->IsShow());
}

// A button, the view it should ask for, and an optional step that makes the button available
// first. The step runs two frames before the tap, which gives the HUD time to show its effect.
struct ButtonCase {
    const char* path;
    const char* view;
    std::function<void(UIMainScenarioTest&)> prepare;
};

// Each button asks the view manager for its panel: a built panel opens, one not built yet logs its
// missing template and nothing else happens. (The double-profit button and the reception item open
// their dialogs: UIProfitx2Test and UIGetIncomeTest.)
TEST_F(UIMainScenarioTest, EachButtonAsksForItsPanel) {
    // The cases share one HUD and one player, so what a prepare step unlocks or sets stays in
    // force for the cases after it.
    const ButtonCase cases[] = {
        {"Bottom/Left/SchoolManagerBtn", "UIDriveManager", nullptr},
        {"Center/AtlasBtn", "UIBookcase", nullptr},
        {"Center/Achievement/AchBtn", "UIAchievement", nullptr},
        {"Center/Achievement/BG", "UIAchievement", nullptr},
        {"Center/Achievement/TitleBG", "UIAchievement", nullptr},
        {"Bottom/LockExamBtn", "UIClearExamCD",
         [](UIMainScenarioTest&) { Player().Info()->ExamOpenUnitTime = App::Instance()->NowUnixTime() + 600; }},
        {"Bottom/PropagandaBtn", "UIOutsideSchool", [](UIMainScenarioTest&) { Unlock(1); }},
        {"Bottom/Left/DeliveryBtn", "UIDelivery",
         [](UIMainScenarioTest&) { Player().SetOrnamentDeliveryTime("desk", 2, 600.0f); }},
        {"Bottom/Left/DriveSchoolRank", "UIDriveSchoolRank",
         [](UIMainScenarioTest&) {
             Unlock(9);
             // The event carries the feature's number, which lets the HUD refresh the button of
             // that feature.
             Broadcast(PEvent::SystemUnlocked, {int32_t{9}});
         }},
        {"Center/SignInBtn", "UISignIn",
         [](UIMainScenarioTest&) {
             Unlock(13);
             Broadcast(PEvent::SystemUnlocked, {int32_t{13}});
         }},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.path);
        // A std::function made from nullptr is empty, and calling it would throw, hence the test.
        if (c.prepare) c.prepare(*this);
        Step(2);
        // Several buttons ask for the same view, the achievements alone three times, so the check
        // looks for one request more than before and not for a total of one.
        const int before = MissingViewRequests(c.view);
        Tap(hud, c.path);
        // A panel that exists shows (and is closed again for the next button); one not built yet is
        // reported missing.
        if (BaseUI* panel = UIManager::Instance().TryGetView(c.view)) {
            EXPECT_TRUE(panel->IsShow());
            panel->Hide();
        } else {
            EXPECT_EQ(MissingViewRequests(c.view), before + 1);
        }
        EXPECT_TRUE(hud->IsShow());
    }
    // The three achievement buttons have been tapped by now, after which this flag must be down.
    EXPECT_FALSE(Player().ShowAchRed);
}

TEST_F(UIMainScenarioTest, LockedFeatureButtonsToastTheirLockAndAskForNothing) {
    // The test depends on feature 1 being locked for a new player. If it were open, the tap would
    // ask for the panel and there would be no lock toast to compare.
    ASSERT_FALSE(Player().IsSystemUnlocked(1, false));
    const SystemCfg* row = ConfigManager::Instance().GetSystemCfg(1);
    ASSERT_NE(row, nullptr);
    Tap(hud, "Bottom/PropagandaBtn");
    // The expected text comes from the configuration row, so a new wording there needs no change
    // here.
    EXPECT_EQ(toastprobe::Shown(), row->LockTips);
    EXPECT_EQ(MissingViewRequests("UIOutsideSchool"), 0);
    // The fold-out settings button takes no taps while the zone is folded.
    Tap(hud, "Top/Right/SettingZone/SettingBtn");
    EXPECT_EQ(UIManager::Instance().TryGetView("UISetting"), nullptr);
    Tap(hud, "Top/Right/SetToggleBtn");
    // Gives the zone time to finish unfolding, because it takes touches again only after that.
    StepSeconds(0.6f);
    Tap(hud, "Top/Right/SettingZone/SettingBtn");
    BaseUI* settings = UIManager::Instance().TryGetView("UISetting");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsShow());
}

// The event's parameters and what the four buttons should show after it. The first flag reads the
// other way round: lockShown true means that the propaganda button was not refreshed and still
// carries its lock.
struct UnlockCase {
    const char* name;
    ObjectArray params;
    bool lockShown, guideShown, signInShown, rankShown;
};

// The HUD refreshes one button for a known feature and all four for none or any other.
TEST_F(UIMainScenarioTest, SystemUnlockedRefreshesTheButtonsOfItsFeature) {
    const UnlockCase cases[] = {
        {"no parameters", {}, false, true, true, true},
        {"ranking", {int32_t{9}}, true, false, false, true},
        {"another feature", {int32_t{10}}, false, true, true, true},
    };
    toastprobe::Dismiss();
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the list and broadcasting without parameters puts all four buttons back to
        // locked, since the HUD lives on from case to case. The two asserts make sure of that
        // start.
        Player().Info()->UnlockedSystemList.reset();
        Broadcast(PEvent::SystemUnlocked);
        ASSERT_TRUE(Shows(hud, "Bottom/PropagandaBtn/Lock"));
        ASSERT_FALSE(Shows(hud, "Bottom/Right/GuideTaskBtn"));
        // The record holds all four features in every case, so a button that stays behind does so
        // because of the event's parameters. With 9 only the ranking button follows, while 10
        // belongs to none of the four and refreshes them all.
        for (int32_t feature : {1, 3, 9, 13}) Unlock(feature);
        Broadcast(PEvent::SystemUnlocked, c.params);
        EXPECT_EQ(Shows(hud, "Bottom/PropagandaBtn/Lock"), c.lockShown);
        EXPECT_EQ(Shows(hud, "Bottom/Right/GuideTaskBtn"), c.guideShown);
        EXPECT_EQ(Shows(hud, "Center/SignInBtn"), c.signInShown);
        EXPECT_EQ(Shows(hud, "Bottom/Left/DriveSchoolRank"), c.rankShown);
    }
    EXPECT_FALSE(toastprobe::IsShown());
}

TEST_F(UIMainScenarioTest, RankingFingerHoldsTheGuideFingerBackUntilTheRankingButtonIsTapped) {
    Unlock(3);
    Unlock(8);
    Broadcast(PEvent::SystemUnlocked, {int32_t{3}});
    // Waits out the configured finger delay and half a second more, so that the check does not
    // fall on the very frame where the delay ends.
    StepSeconds(GameConst::MAIN_FINGERCD() + 0.5f);
    ASSERT_NE(hud->GuideTaskFinger(), nullptr);
    EXPECT_TRUE(hud->GuideTaskFinger()->sceneObject()->activeSelf());

    Unlock(9);
    Broadcast(PEvent::SystemUnlocked, {int32_t{9}});
    Step(2);
    ParticlePoolService* rankFinger = hud->RankFinger();
    ASSERT_NE(rankFinger, nullptr);
    EXPECT_EQ(rankFinger->transform().parent(), &At(hud, "Bottom/Left/DriveSchoolRank")->transform());
    EXPECT_TRUE(Shows(hud, "Bottom/Left/DriveSchoolRank/RedDot"));
    // The same wait that brought the guide finger out above. This time it must stay hidden,
    // because the ranking finger is up.
    StepSeconds(GameConst::MAIN_FINGERCD() + 0.5f);
    // The HUD still holds the guide finger and has only switched it off, hence the look at its
    // active state and not at a null pointer.
    EXPECT_FALSE(hud->GuideTaskFinger()->sceneObject()->activeSelf());

    Tap(hud, "Bottom/Left/DriveSchoolRank");
    EXPECT_EQ(hud->RankFinger(), nullptr);
    EXPECT_FALSE(Shows(hud, "Bottom/Left/DriveSchoolRank/RedDot"));
    Step(2);
    // Two frames are enough for the guide finger to return, without another full delay.
    EXPECT_TRUE(hud->GuideTaskFinger()->sceneObject()->activeSelf());
    // The tap may have opened the ranking panel over the HUD, where it could keep the next tap
    // from its button.
    if (BaseUI* rank = UIManager::Instance().TryGetView("UIDriveSchoolRank")) rank->Hide();
    Tap(hud, "Bottom/Right/GuideTaskBtn");
    // Here the finger is given up for good, unlike above, where it was only hidden.
    EXPECT_EQ(hud->GuideTaskFinger(), nullptr);
}

TEST_F(UIMainScenarioTest, CountdownsAreReadFromTheGameClock) {
    AlignToWholeSecond();
    const int64_t now = App::Instance()->NowUnixTime();
    // 4503 s read 75:03, as this timer lets the minutes run past 60. The double-profit timer below
    // shows hours: 3725 s are 1 h, 2 min and 5 s, so 1:02:05.
    Player().SetOrnamentDeliveryTime("desk", 2, 75 * 60 + 3);
    Player().Info()->ExamOpenUnitTime = now + 125;
    Player().Info()->DoubleProfitExpireTime = now + 3725;
    Step(2);
    // Had the clock moved on during the two frames, the countdowns would read a second less. This
    // assert names the cause before the texts fail.
    ASSERT_EQ(App::Instance()->NowUnixTime(), now);
    EXPECT_EQ(TextAt("Bottom/Left/DeliveryBtn/Timer"), "75:03");
    EXPECT_TRUE(Shows(hud, "Bottom/LockExamBtn"));
    EXPECT_EQ(TextAt("Bottom/LockExamBtn/Timer"), "02:05");
    EXPECT_EQ(TextAt("Bottom/Right/Profitx2Btn/Timer"), "1:02:05");
    EXPECT_FALSE(Shows(hud, "Bottom/Right/Profitx2Btn/DoubleIcon"));
    EXPECT_EQ(At(hud, "Bottom/Right/Profitx2Btn/Icon")->GetComponent<AtlasImage>()->spriteName(), "pic-shouyi2");

    // A second in the past, so that the result does not depend on whether the exact second of
    // expiry still counts.
    Player().Info()->ExamOpenUnitTime = now - 1;
    Player().Info()->DoubleProfitExpireTime = now - 1;
    Step(2);
    EXPECT_FALSE(Shows(hud, "Bottom/LockExamBtn"));
    EXPECT_EQ(TextAt("Bottom/Right/Profitx2Btn/Timer"), "");
    EXPECT_TRUE(Shows(hud, "Bottom/Right/Profitx2Btn/DoubleIcon"));
    EXPECT_EQ(At(hud, "Bottom/Right/Profitx2Btn/Icon")->GetComponent<AtlasImage>()->spriteName(), "pic-shouyi1");
}

TEST_F(UIMainScenarioTest, ReceptionItemShowsOnlyWhileIncomeWaits) {
    EXPECT_FALSE(Shows(hud, "Center/ReceptionItem"));
    Player().Info()->SustainableIncome = 1234;
    // Writing the income is not enough, the event drives the refresh. No frame is stepped, so the
    // item must change within the broadcast.
    Broadcast(PEvent::SustainableIncomeValueChanged);
    EXPECT_TRUE(Shows(hud, "Center/ReceptionItem"));
    EXPECT_EQ(TextAt("Center/ReceptionItem/Image/IncomeCount"), "1234");
    Player().Info()->SustainableIncome = 0;
    Broadcast(PEvent::SustainableIncomeValueChanged);
    EXPECT_FALSE(Shows(hud, "Center/ReceptionItem"));
}

TEST_F(UIMainScenarioTest, DeliveriesButtonAppearsWithTheFirstParcelAndMarksArrivalsNotYetSeen) {
    EXPECT_FALSE(Shows(hud, "Bottom/Left/DeliveryBtn"));
    // Neither a broadcast nor a frame follows: setting the delivery time must itself bring the
    // button up.
    Player().SetOrnamentDeliveryTime("desk", 2, 600.0f);
    EXPECT_TRUE(Shows(hud, "Bottom/Left/DeliveryBtn"));
    EXPECT_FALSE(Shows(hud, "Bottom/Left/DeliveryBtn/RedDot"));
    // Puts the parcel on the list of arrivals by hand, which saves waiting out its 600 s.
    Player().ReachRedLevels().push_back(Player().DeliveryOrnaments().front());
    Broadcast(PEvent::DeliveryOrnament);
    EXPECT_TRUE(Shows(hud, "Bottom/Left/DeliveryBtn/RedDot"));
    Player().ReachRedLevels().clear();
    Broadcast(PEvent::DeliveryOrnament);
    EXPECT_FALSE(Shows(hud, "Bottom/Left/DeliveryBtn/RedDot"));
}

TEST_F(UIMainScenarioTest, SettingsToggleUnfoldsAndFoldsTheZoneAndIgnoresTapsWhileMoving) {
    engine::SceneObject* zone = At(hud, "Top/Right/SettingZone");
    // Must be read before the first tap, because folding takes the width to 0 and this is the
    // width the open zone has to reach.
    const glm::vec2 openSize = zone->rectTransform()->sizeDelta();
    auto* group = zone->GetComponent<engine::CanvasGroup>();
    engine::SceneObject* toggle = At(hud, "Top/Right/SetToggleBtn");
    EXPECT_FALSE(hud->IsOpenSetting());
    EXPECT_FALSE(group->blocksRaycasts);

    Tap(hud, "Top/Right/SetToggleBtn");
    EXPECT_TRUE(hud->IsOpenSetting());
    EXPECT_TRUE(hud->IsSetTweening());
    Tap(hud, "Top/Right/SetToggleBtn");  // ignored: the unfold is still running
    // Had the second tap got through, it would have started the fold and this would be false.
    EXPECT_TRUE(hud->IsOpenSetting());
    StepSeconds(0.6f);
    EXPECT_FALSE(hud->IsSetTweening());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_NEAR(zone->rectTransform()->sizeDelta().x, openSize.x, 0.01f);
    // The absolute value accepts 180 and -180, which are the same direction.
    EXPECT_NEAR(std::abs(toggle->transform().localEulerAngles().z), 180.0f, 0.5f);  // half a turn

    Tap(hud, "Top/Right/SetToggleBtn");
    StepSeconds(0.6f);
    EXPECT_FALSE(hud->IsOpenSetting());
    EXPECT_FALSE(hud->IsSetTweening());
    EXPECT_NEAR(zone->rectTransform()->sizeDelta().x, 0.0f, 0.01f);
    EXPECT_NEAR(group->alpha, 0.0f, 0.01f);
    // Checked apart from the alpha, since a zone that is merely transparent could still swallow
    // taps meant for what lies under it.
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(UIMainScenarioTest, ThePlayerIsToldOnceWhenProgressStopsBeingSavedAndOnceWhenItIsSavedAgain) {
    // A plain file at the path where the store wants its folder makes the saves fail on any
    // platform, without touching permissions.
    const std::string folder = data_ / "blocked";
    testsupport::WriteAllText(folder, "a file where a data folder should be");
    engine::SettingsStore store(folder);
    toastprobe::Dismiss();
    Step(1);
    EXPECT_FALSE(toastprobe::IsShown()) << "nothing is said while progress is saved";

    // Catches what the failing save writes to stderr and drops it, which keeps it out of the
    // test's output.
    testing::internal::CaptureStderr();
    store.Save();
    testing::internal::GetCapturedStderr();
    // The toast is expected after the next frame and not from the save call itself.
    Step(1);
    EXPECT_EQ(toastprobe::Shown(), "进度无法保存，请检查存储空间");
    toastprobe::Dismiss();
    store.Save();
    Step(1);
    EXPECT_FALSE(toastprobe::IsShown()) << "a later failing save says nothing more";

    // With the file gone the same store can save again, so the cause of the failure is the only
    // thing that changes.
    std::filesystem::remove(folder);
    testing::internal::CaptureStderr();
    store.Save();
    testing::internal::GetCapturedStderr();
    Step(1);
    EXPECT_EQ(toastprobe::Shown(), "进度已恢复保存");
}

}  // namespace
}  // namespace hudtest
