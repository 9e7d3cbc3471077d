// The HUD's guide-task row (description, progress, fold) and achievement row (title, finger) on the
// real template and tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "data/config/ConfigManager.h"
#include "data/player/AchievementProperty.h"
#include "data/player/TaskData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/util/GameUtils.h"

namespace hudtest {
namespace {

// Edits the player's saved task and achievement records directly, broadcasts the event that play
// would raise, and reads the result off the HUD's texts, icons and sliders. The record has to be
// changed before the broadcast, because the HUD redraws in response to the event. Guide-task tests
// first unlock feature 3 and announce it, which brings up the button. Expected names come from the
// config tables, so a renamed row does not break a test.
class UIMainTasksTest : public HudFixture {
protected:
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr) << Errors();
        StepSeconds(0.5f);  // the description's unfold at start
    }
    engine::Text* TextAt(std::string_view path) { return At(hud, path)->GetComponent<engine::Text>(); }
    // Rewrites the save's guide-task record in place: the task manager's guide task holds that record.
    void SetGuideTask(int32_t id, int64_t count, bool canGetReward) {
        // A reference into the existing record, not a copy or a replacement: a new object would
        // leave the task manager holding the old one.
        TaskData& task = *Player().Info()->GuideTaskInfo;
        task.TaskID = id;
        task.CanGetReward = canGetReward;
        // Cleared on each call, so a test that wants a finished task must set IsFinish after this
        // helper, not before.
        task.IsFinish = false;
        task.CurrentCount = engine::Decimal(count);
        Broadcast(PEvent::DoGuideTaksEvent);
    }
    AchievementProperty& Achievements() {
        auto& data = Player().Info()->AchievementData;
        // The record may be null, either in a new save or after a test has reset it, so it is
        // created on first use.
        if (!data) data = std::make_shared<AchievementProperty>();
        return *data;
    }
    UIMain* hud = nullptr;
};

// One guide task in a given state and the texts its row should then show.
struct TaskCase {
    int32_t id;  // a row of the guide-task table
    int64_t count;
    bool ready;
    // A plain function pointer, so the lambdas in the table cannot capture; those that need the
    // config fetch it through Instance().
    std::string (*name)();  // what the row's "{0}" names
    const char* progress;
};

TEST_F(UIMainTasksTest, DescriptionNamesWhatTheTaskAsksForAndCountsItsProgress) {
    ConfigManager& config = ConfigManager::Instance();
    const TaskCase cases[] = {
        {1003, 2, false, [] { return std::string("5"); }, "(2/5)"},  // graduates: the count itself
        {1002, 0, false, [] { return ConfigManager::Instance().GetStaffCfg("2000")->Name; }, "(0/1)"},
        {1001, 1, true, [] { return ConfigManager::Instance().GetOrnamentCfg("trafficecone_1")->OrnamentName; },
         "(1/1)"},
        {1004, 0, false,
         [] {
             const CarCfg* car = ConfigManager::Instance().GetCarCfg(1003);
             return car->Brand + car->Model;
         },
         "(0/1)"},
        {1008, 1, false, [] { return std::string("2"); }, "(1/1)"},  // store level: one level to reach
    };
    Unlock(3);
    Broadcast(PEvent::SystemUnlocked, {int32_t{3}});
    ASSERT_TRUE(Shows(hud, "Bottom/Right/GuideTaskBtn/TaskDes"));
    for (const TaskCase& c : cases) {
        SCOPED_TRACE(c.id);
        const GuideTaskCfg* row = config.GetGuideTaskCfg(c.id);
        ASSERT_NE(row, nullptr);
        SetGuideTask(c.id, c.count, c.ready);
        std::string want = row->TaskDes;
        // The 3 is the length of "{0}". A description without that placeholder makes find return
        // npos, and replace then throws std::out_of_range, which fails the test.
        want.replace(want.find("{0}"), 3, c.name());
        EXPECT_EQ(TextAt("Bottom/Right/GuideTaskBtn/TaskDes/Text")->text(), want);
        engine::Text* progress = TextAt("Bottom/Right/GuideTaskBtn/TaskDes/Progress");
        EXPECT_EQ(progress->text(), c.progress);
        // Colour and icon follow the reward flag, not the count: task 1008 reads "(1/1)" but is
        // not ready, so it must keep the colour and icon of an unfinished task.
        EXPECT_EQ(progress->color(), GameUtils::ConverHexToColor(c.ready ? "4B8749" : "EB605F"));
        EXPECT_EQ(Shows(hud, "Bottom/Right/GuideTaskBtn/Icon/OkIcon"), c.ready);
        EXPECT_EQ(Shows(hud, "Bottom/Right/GuideTaskBtn/Icon/GanTanIcon"), !c.ready);
    }
}

TEST_F(UIMainTasksTest, FoldButtonFoldsAndUnfoldsTheDescription) {
    Unlock(3);
    Broadcast(PEvent::SystemUnlocked, {int32_t{3}});
    engine::SceneObject* box = At(hud, "Bottom/Right/GuideTaskBtn/TaskDes");
    engine::SceneObject* fold = At(hud, "Bottom/Right/GuideTaskBtn/ShowBtn");
    ASSERT_TRUE(box->activeSelf());  // unfolded at start
    // The fold button travels with the box: -300 when unfolded, -80 when folded. The tolerance
    // allows for the end of the animation.
    EXPECT_NEAR(fold->transform().localPosition().x, -300.0f, 0.5f);
    SetGuideTask(1003, 1, false);
    Tap(hud, "Bottom/Right/GuideTaskBtn/ShowBtn");
    // The box stays active while it shrinks, so its state is read after the animation has had time
    // to end.
    StepSeconds(0.4f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_NEAR(fold->transform().localPosition().x, -80.0f, 0.5f);
    // A folded description is not rewritten; unfolding writes it again.
    SetGuideTask(1009, 3, false);
    Tap(hud, "Bottom/Right/GuideTaskBtn/ShowBtn");
    EXPECT_TRUE(box->activeSelf());
    // Read before the unfold animation has run, which shows that the text is written at the tap.
    // The old task 1003 would have given "(1/5)" here.
    EXPECT_EQ(TextAt("Bottom/Right/GuideTaskBtn/TaskDes/Progress")->text(), "(3/10)");
    StepSeconds(0.4f);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(fold->transform().localPosition().x, -300.0f, 0.5f);
}

TEST_F(UIMainTasksTest, FinishingTheLastGuideTaskHidesTheButtonUntilTheNextRefreshOfItsFeature) {
    Unlock(3);
    Broadcast(PEvent::SystemUnlocked, {int32_t{3}});
    int32_t last = 0;
    // Takes the largest id whatever order the map iterates in.
    for (const auto& [id, row] : ConfigManager::Instance().GuideTaskMap()) last = std::max(last, id);
    // Relies on the last two ids being consecutive. With a last id of 20, finishing 19 leaves task
    // 20 to follow, while finishing 20 leaves none.
    SetGuideTask(last - 1, 1, false);
    Player().Info()->GuideTaskInfo->IsFinish = true;
    Broadcast(PEvent::CompleteGuideTask);
    EXPECT_TRUE(Shows(hud, "Bottom/Right/GuideTaskBtn"));  // a next task follows
    SetGuideTask(last, 1, false);
    Player().Info()->GuideTaskInfo->IsFinish = true;
    Broadcast(PEvent::CompleteGuideTask);
    EXPECT_FALSE(Shows(hud, "Bottom/Right/GuideTaskBtn"));
    // The same unlock event as at the start brings the button back, although the last task is
    // still marked finished.
    Broadcast(PEvent::SystemUnlocked, {int32_t{3}});
    EXPECT_TRUE(Shows(hud, "Bottom/Right/GuideTaskBtn"));
}

// A current level, whether the displayed title has been reached, and the level whose title is
// expected.
struct TitleCase {
    int32_t current;
    bool reached;
    int32_t shown;
};

TEST_F(UIMainTasksTest, AchievementTitleShowsTheLevelBelowTheCurrentOneAndItsNameOnceReached) {
    const int32_t levels = static_cast<int32_t>(ConfigManager::Instance().AchievementCfgMap().size());
    ASSERT_GE(levels, 3);
    // Below the top the title is one level behind and never under 1: current 3 shows 2, current 1
    // shows 1. From the top level onwards it stays at the top, so levels and levels + 2 give the
    // same title. The -1 stands for a save with no achievement record.
    const TitleCase cases[] = {
        {-1, false, 1}, {1, false, 1}, {3, true, 2}, {3, false, 2}, {levels, true, levels}, {levels + 2, true, levels},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.current);
        if (c.current == -1) {
            // Leaves the pointer null, which the HUD has to handle by showing level 1. The next
            // case goes through Achievements(), which creates a new record.
            Player().Info()->AchievementData.reset();
        } else {
            Achievements().CurrentAchId = c.current;
            // Lists the displayed level, not the current one, since the name depends on whether
            // that title was reached.
            Achievements().ReachedAchIds = c.reached ? std::vector<int32_t>{c.shown} : std::vector<int32_t>{};
        }
        Broadcast(PEvent::ReachedAchievement);
        EXPECT_EQ(hud->ShowAchID(), c.shown);
        EXPECT_EQ(At(hud, "Center/Achievement/TitleBG")->GetComponent<AtlasImage>()->spriteName(),
                  "touxiangdi" + std::to_string(c.shown));
        EXPECT_EQ(At(hud, "Center/Achievement/TitleHuman")->GetComponent<AtlasImage>()->spriteName(),
                  "touxiang" + std::to_string(c.shown));
        // The pictures change with the level alone; an unreached title keeps its picture and shows
        // the placeholder in place of the name.
        const std::string name = c.reached ? ConfigManager::Instance().GetAchievementData(c.shown)->front().AchName
                                           : std::string("尚无称号");
        EXPECT_EQ(TextAt("Center/Achievement/AchName")->text(), name);
    }
}

TEST_F(UIMainTasksTest, AReadyAchievementTaskAtTheFirstLevelPlacesAFingerUntilTheRowIsTapped) {
    Achievements().CurrentAchId = 1;
    const auto* tasks = Player().PlayerAchTasks();
    ASSERT_NE(tasks, nullptr);
    // Two tasks are marked by index below, so a shorter list must stop the test here.
    ASSERT_GE(tasks->size(), 2u);
    Broadcast(PEvent::ReachedAchievementTask);
    // No task has been marked ready yet, so the event alone must not place a finger.
    EXPECT_EQ(hud->AchievementFinger(), nullptr);
    (*tasks)[0]->CanGetReward = true;
    (*tasks)[1]->IsFinish = true;
    Broadcast(PEvent::ReachedAchievementTask);
    ASSERT_NE(hud->AchievementFinger(), nullptr);
    EXPECT_EQ(hud->AchievementFinger()->transform().parent(), &At(hud, "Center/Achievement/AchBtn")->transform());
    // One task is ready and another finished, yet just one of them counts towards the bar: with
    // four tasks the value is 0.25, not 0.5.
    EXPECT_FLOAT_EQ(At(hud, "Center/Achievement/Slider")->GetComponent<engine::Slider>()->value(),
                    1.0f / static_cast<float>(tasks->size()));
    // The finger stays when the task changes; only a tap on the row takes it away.
    (*tasks)[0]->CanGetReward = false;
    Broadcast(PEvent::ReachedAchievementTask);
    EXPECT_NE(hud->AchievementFinger(), nullptr);
    Tap(hud, "Center/Achievement/BG");
    EXPECT_EQ(hud->AchievementFinger(), nullptr);
    // The tap on the row also clears the red-dot flag in the player data.
    EXPECT_FALSE(Player().ShowAchRed);
}

}  // namespace
}  // namespace hudtest
