// The grouping rules of the content tables (theatres, guides, dialogs, achievements), the stranger's
// reward bands, the prize wheel's fallback, the exam ids and the obstacle-course draw.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using configtest::TableFixture;

namespace {

// These tests put JSON rows under a table name in the fixture's tables map, then ask Config() for
// the records and compare the groups, single rows and fallbacks it builds. Each test sets its text
// before its first call on Config(). Some tests call Create() first and others go straight to a
// lookup, so both ways in are exercised. For theatres, guides, dialogs and achievements row order
// carries meaning, because a row with id 0 belongs to the id above it.
class ContentTablesTest : public TableFixture {};

// Keeps the row order, so one comparison checks both which rows are in a group and how they are
// arranged.
std::vector<std::string> Names(const std::vector<TheatreCfg>& rows) {
    std::vector<std::string> names;
    for (const TheatreCfg& row : rows) names.push_back(row.Name);
    return names;
}

}  // namespace

TEST_F(ContentTablesTest, TheatreRowsContinueTheStoryAbove) {
    // The row with ID 5 opens a story and the two zero rows after it join it, giving c, d, e. The
    // row with ID 10001 closes that story and opens the next, giving f, g.
    tables["Theatre"] = R"([{"ID": 0, "Name": "a"}, {"ID": 0, "Name": "b"},
        {"ID": 5, "Name": "c"}, {"ID": 0, "Name": "d"}, {"ID": 0, "Name": "e"},
        {"ID": 10001, "Name": "f"}, {"ID": 0, "Name": "g"}])";
    Config().Create();
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(Config().GetTheatreCGList(5), nullptr);
    EXPECT_EQ(Names(*Config().GetTheatreCGList(5)), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(Names(*Config().GetTheatreCGList(10001)), (std::vector<std::string>{"f", "g"}));
    EXPECT_EQ(Config().GetTheatreCGList(0), nullptr);  // the leading rows belong to no story
    // Only the rows that open a story add an id; the zero rows add nothing.
    EXPECT_EQ(Config().GetAllTheatreIdList(), (std::vector<int32_t>{5, 10001}));
    // Pins that 10001 counts as common and 5 does not. It does not show where the border between
    // them lies.
    EXPECT_EQ(Config().GetCommonTheatreIdList(), (std::vector<int32_t>{10001}));
    // The lookup of a single row gives the row that carries the id, not the last row that joined
    // its story.
    EXPECT_EQ(Config().GetTheatreCfg(5)->Name, "c");
}

TEST_F(ContentTablesTest, RepeatedTheatreIdTakesTheLastRowAndIsListedTwice) {
    // Row z comes back to id 7 after id 8 has opened its own story.
    tables["Theatre"] = R"([{"ID": 7, "Name": "x"}, {"ID": 8, "Name": "y"}, {"ID": 7, "Name": "z"}])";
    Config().Create();
    // The three results treat the repeat differently. The single-row lookup is overwritten by z,
    // the id list gains a second 7, and the story of id 7 is extended to x, z. Code that walks the
    // id list must therefore expect to meet the same story twice.
    EXPECT_EQ(Config().GetTheatreCfg(7)->Name, "z");
    EXPECT_EQ(Config().GetAllTheatreIdList(), (std::vector<int32_t>{7, 8, 7}));
    EXPECT_EQ(Names(*Config().GetTheatreCGList(7)), (std::vector<std::string>{"x", "z"}));
}

TEST_F(ContentTablesTest, GuideRowsBuildGuidesAndALaterGroupOfAnUsedIdIsDropped) {
    // Guide 3 gets its steps from a head row, a zero row and a directly repeated 3, so 3a, 3b and
    // 3c are one guide. The row with id 4 ends that run, and the 3 after it counts as a second
    // group.
    tables["Guide"] = R"([
        {"GuideID": 0, "StepGuideText": "orphan"},
        {"GuideID": 3, "StepGuideText": "3a", "SystemBounds": [3, 5], "TriggerSystemBounds": [12],
         "CompletedOtherGuides": [4], "OpenTriggerCond": "UI_SHOW", "OpenTriggerParam": "UIMain"},
        {"GuideID": 0, "StepGuideText": "3b"},
        {"GuideID": 3, "StepGuideText": "3c", "SystemBounds": [9]},
        {"GuideID": 4, "StepGuideText": "4a"},
        {"GuideID": 3, "StepGuideText": "dropped"}])";
    // Must exist before Create(), since the warnings counted at the end are raised while the rows
    // are being grouped.
    testsupport::LogCapture log;
    Config().Create();
    const GuideData* three = Config().GetGuideDataById(3);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->StepData.size(), 3u);
    // Steps and open conditions have one entry per row, so the same index in both lists means the
    // same row.
    ASSERT_EQ(three->OpenCondition.size(), 3u);
    EXPECT_EQ(three->StepData[2].GuideText, "3c");
    EXPECT_EQ(three->SystemBounds, (std::vector<int32_t>{3, 5}));  // from the head row only
    EXPECT_EQ(three->TriggerSystemBounds, (std::vector<int32_t>{12}));
    EXPECT_EQ(three->CompletedOtherGuides, (std::vector<int32_t>{4}));
    EXPECT_EQ(three->OpenCondition[0].TriggerCond, EGuideTriggerCondition::UI_SHOW);
    EXPECT_EQ(three->OpenCondition[0].TriggerParam, "UIMain");
    // Step 3b names no trigger condition. It gets None and does not inherit UI_SHOW from the head
    // row.
    EXPECT_EQ(three->OpenCondition[1].TriggerCond, EGuideTriggerCondition::None);
    ASSERT_NE(Config().GetGuideDataById(4), nullptr);
    EXPECT_EQ(Config().GetGuideDataById(4)->StepData.size(), 1u);
    // Neither the orphan row nor the dropped group leaves an entry, so only the ids 3 and 4 are
    // present.
    EXPECT_EQ(Config().GuideDataMap().size(), 2u);
    EXPECT_EQ(log.warnings.size(), 2u);  // the orphan step and the second guide 3
}

TEST_F(ContentTablesTest, GuideStepFieldsAndTheirDefaults) {
    // Both rows are steps of guide 1. The first gives lists that are too short, the second gives
    // full ones and one unknown style name.
    tables["Guide"] = R"([
        {"GuideID": 1, "StepCamEnum": "", "FingerDirection": [2, 3], "StepTextPos": [5],
         "OpenNot": 1, "OpenTriggerCond": "WAIT_EXAM_CNT", "PauseGame": 1, "StepCompletedThisGuide": 1,
         "ForceOpenStepPage": 1, "CompletedBySignal": 1, "StepGuideStyle": "Wait_Signal", "StepMaskAlpha": 0.6},
        {"GuideID": 0, "StepCamEnum": "e3D", "FingerDirection": [-1, 1, 1, 90], "StepGuideStyle": "Sparkle",
         "TextOffsetFlag": 1, "StepTextPos": [1, 2, 3, 4]}])";
    testsupport::LogCapture log;
    Config().Create();
    const GuideData* guide = Config().GetGuideDataById(1);
    ASSERT_NE(guide, nullptr);
    const GuideStepData& first = guide->StepData[0];
    EXPECT_EQ(first.CameraEnum, ECameraType::e2D);
    // Two numbers are too few for FingerDirection, so the list is ignored as a whole: the scale
    // stays 1, 1, 1 and does not become 2, 3, 1.
    EXPECT_EQ(first.FingerScale, glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(first.FingerZRotate, 0.0f);
    // StepTextPos is read differently from FingerDirection: a short list is used as far as it goes
    // and the rest is zero, so [5] gives 5, 0, 0.
    EXPECT_EQ(first.TextPos, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_TRUE(guide->OpenCondition[0].Not);
    EXPECT_EQ(guide->OpenCondition[0].TriggerCond, EGuideTriggerCondition::WAIT_EXAM_CNT);
    EXPECT_TRUE(first.PauseFlag && first.StepCompleteGuide && first.IsForceOpenPage &&
                first.IsCompletedBySignal);
    EXPECT_EQ(first.GuideStyle, EGuideStyle::Wait_Signal);
    EXPECT_FLOAT_EQ(first.MaskShow, 0.6f);
    const GuideStepData& second = guide->StepData[1];
    EXPECT_EQ(second.CameraEnum, ECameraType::e3D);
    EXPECT_EQ(second.FingerScale, glm::vec3(-1.0f, 1.0f, 1.0f));
    // With four numbers the first three are the scale and the fourth is the rotation about z.
    EXPECT_FLOAT_EQ(second.FingerZRotate, 90.0f);
    // The fourth number of the list is dropped.
    EXPECT_EQ(second.TextPos, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(second.TextUseOffset, 1);
    EXPECT_EQ(second.GuideStyle, EGuideStyle::None);  // unknown name: reported, the default used
    // Exactly one warning also means that the short lists of the first row are accepted silently.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Sparkle"), std::string::npos) << log.warnings[0];
}

TEST_F(ContentTablesTest, StrangerRewardIsTheHighestBandReached) {
    // Level 1's rows come in two runs and out of order; every list ends up sorted.
    tables["BlackManReward"] = R"([
        {"StoreLevel": 1, "Popularity": 500, "PropID": 5},
        {"StoreLevel": 1, "Popularity": 0, "PropID": 3},
        {"StoreLevel": 2, "Popularity": 100, "PropID": 7},
        {"StoreLevel": 1, "Popularity": 100, "PropID": 4}])";
    Config().Create();
    // Sorted, level 1 has the bands 0, 100 and 500 with the props 3, 4 and 5. A band starts at its
    // own popularity, so 99 still gives 3 and 100 gives 4; 499 stays below 500, and 10000 takes
    // the top band.
    const std::vector<std::pair<int32_t, int32_t>> cases = {{99, 3}, {100, 4}, {499, 4}, {10000, 5}};
    for (const auto& [popularity, prop] : cases) {
        const BlackManRewardCfg* row = Config().GetBlackManRewardCfg(1, popularity);
        ASSERT_NE(row, nullptr) << popularity;
        EXPECT_EQ(row->PropID, prop) << popularity;
    }
    // Level 2 starts at 100, so 50 reaches nothing, and the bands of level 1 are not used instead.
    EXPECT_EQ(Config().GetBlackManRewardCfg(2, 50), nullptr);
    EXPECT_EQ(Config().GetBlackManRewardCfg(2, 100)->PropID, 7);
    // A level without rows has no reward; unlike the prize wheel, there is no fall back to a lower
    // level.
    EXPECT_EQ(Config().GetBlackManRewardCfg(3, 1000), nullptr);
}

TEST_F(ContentTablesTest, StrangerRewardOfANegativeBandIsNone) {
    tables["BlackManReward"] = R"([{"StoreLevel": 1, "Popularity": -10, "PropID": 3}])";
    Config().Create();
    // By plain comparison 0 is above -10 and would reach the band, yet the answer must be null.
    EXPECT_EQ(Config().GetBlackManRewardCfg(1, 0), nullptr);
}

TEST_F(ContentTablesTest, DialogsDropLeadingRowsAchievementsKeepThemAtLevelZero) {
    tables["Dialog"] =
        R"([{"ID": 0, "Content": "lost"}, {"ID": 2, "Content": "a"}, {"ID": 0, "Content": "b"}])";
    tables["Achievement"] = R"([{"ID": 0, "TaskID": 9}, {"ID": 2, "TaskID": 1}, {"ID": 0, "TaskID": 2},
        {"ID": 0, "TaskID": 2, "TaskDes": "second"}])";
    // The only key is 2; the row before it leaves no group 0 behind.
    EXPECT_EQ(Config().DialogCfgMap().size(), 1u);
    EXPECT_EQ(Config().GetDialogGroup(2)->size(), 2u);
    EXPECT_EQ(Config().GetDialogGroup(0), nullptr);
    EXPECT_EQ(Config().GetAchievementData(0)->size(), 1u);
    // The head row and both zero rows count, even though two of them share TaskID 2.
    EXPECT_EQ(Config().GetAchievementData(2)->size(), 3u);
    const AchievementCfg* task = Config().GetAchievementTaskData(2, 2);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->TaskDes, "");  // the first row of that task id
    // Null is the answer both for a task missing from an existing group and for a group that does
    // not exist.
    EXPECT_EQ(Config().GetAchievementTaskData(2, 3), nullptr);
    EXPECT_EQ(Config().GetAchievementTaskData(5, 1), nullptr);
}

TEST_F(ContentTablesTest, WheelSlotsSortedAndALevelWithoutSlotsFallsBack) {
    tables["Turntable"] = R"([{"StoreLevel": 3, "No": 2}, {"StoreLevel": 1, "No": 1},
        {"StoreLevel": 3, "No": 1}, {"StoreLevel": 3, "No": 3}])";
    // Level 5 has no slots, so it gets those of level 3, the highest level below it that has some.
    // They come back as 1, 2, 3 although the table lists them as 2, 1, 3.
    const std::vector<TurntableCfg>* slots = Config().GetTurntableCfgs(5);
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->size(), 3u);
    EXPECT_EQ((*slots)[0].No, 1);
    EXPECT_EQ((*slots)[2].No, 3);
    // Compares pointers: level 2 is handed the very list of level 1, not a copy.
    EXPECT_EQ(Config().GetTurntableCfgs(2), Config().GetTurntableCfgs(1));
    // The fallback only goes downwards, so below the lowest level with slots there is nothing to
    // return.
    EXPECT_EQ(Config().GetTurntableCfgs(0), nullptr);
    EXPECT_EQ(Config().GetTurntableCfgs(INT32_MAX), slots);
}

TEST_F(ContentTablesTest, QuestionsGroupBySubjectInTableOrder) {
    tables["Question"] = R"([{"ID": 1, "Subject": 4}, {"ID": 2, "Subject": 1}, {"ID": 3, "Subject": 4}])";
    ASSERT_NE(Config().GetQuestionList(4), nullptr);
    // The row of subject 1 in between does not split subject 4, whose list is the IDs 1, 3.
    EXPECT_EQ((*Config().GetQuestionList(4))[1].ID, 3);
    EXPECT_EQ(Config().GetQuestionList(2), nullptr);
}

TEST_F(ContentTablesTest, ExamGameIdsAreANewListEachCall) {
    tables["ExamGame"] = R"([{"ID": 3}, {"ID": 1}, {"ID": 2}])";
    auto first = Config().GetExamGameIds();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, (std::vector<int32_t>{3, 1, 2}));
    // Emptying the returned list must not reach the stored table, so a caller may use up its list
    // freely.
    first->clear();
    EXPECT_EQ(*Config().GetExamGameIds(), (std::vector<int32_t>{3, 1, 2}));
}

// Every course can come up, the last one too.
TEST_F(ContentTablesTest, ObstacleCourseDrawReachesEveryCourse) {
    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.dataDir = data.str()}};
    // The fixed seed makes the 200 draws the same on each run, so the test cannot fail by chance.
    engine.SetRandom(std::make_unique<engine::Random>(7u));
    tables["ObstaclesGame"] = R"([{"ID": 1}, {"ID": 2}, {"ID": 3}])";
    std::set<int32_t> drawn;
    for (int i = 0; i < 200; ++i) {
        const ObstaclesGameCfg* course = Config().GetRandomObstaclesGameCfg();
        ASSERT_NE(course, nullptr);
        drawn.insert(course->ID);
    }
    // A draw whose upper bound left out the last row would never insert 3 and would fail here.
    EXPECT_EQ(drawn, (std::set<int32_t>{1, 2, 3}));
}

TEST_F(ContentTablesTest, ObstacleCourseDrawOfOneCourse) {
    tables["ObstaclesGame"] = R"([{"ID": 1, "Duration": 30}])";
    // With a single row each draw must give that row, so two separate calls can be checked as if
    // they were one.
    ASSERT_NE(Config().GetRandomObstaclesGameCfg(), nullptr);
    EXPECT_FLOAT_EQ(Config().GetRandomObstaclesGameCfg()->Duration, 30.0f);
}
