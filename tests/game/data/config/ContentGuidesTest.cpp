// The content check, the tutorial and the systems: a guide that opens on the main screen unlocks the
// guide tasks, every system can be unlocked, none locks the ranking, guides can open and name existing
// guides and dialogs, and guide 6 leads into the exam.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "ContentCheckSupport.h"
#include "data/config/SystemConst.h"

using contentcheck::ContentTest;

namespace {

// Reads the guide, task, system and dialog tables as a graph and checks its links, without running
// a guide. Open conditions decide whether a guide can start, its system lists and those of the
// guide tasks decide what gets unlocked, and its steps point to dialogs and views. Conditions and
// steps keep their numbers as text, so the helper Number turns them into ids before they are
// looked up. A text that is no number fails the same check as an id that does not exist.
class ContentGuidesTest : public ContentTest {
protected:
    static bool Has(const std::vector<int32_t>& list, int32_t value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    // The whole text must be one number. "12" gives 12; "12a" gives nothing, because parsing ends
    // before the last character; an empty text or one too large for 32 bits gives nothing either.
    // from_chars also refuses leading spaces and a plus sign.
    static std::optional<int32_t> Number(const std::string& text) {
        int32_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
        return value;
    }
    // The condition kinds that count as able to open a guide. Conditions of other kinds may stand
    // beside them, but a guide that has only those is reported as never opening.
    static bool Acts(EGuideTriggerCondition c) {
        return c == EGuideTriggerCondition::UI_SHOW || c == EGuideTriggerCondition::COMPLETED_GUIDE ||
               c == EGuideTriggerCondition::WAIT_EXAM_CNT;
    }
};

}  // namespace

// The guide-task button waits for system 3, and guide tasks unlock most other systems: only a guide
// can unlock it first.
TEST_F(ContentGuidesTest, AGuideOpeningOnTheMainScreenUnlocksTheGuideTasks) {
    bool found = false;
    for (const auto& [id, guide] : Config().GuideDataMap()) {
        bool onMain = false;
        for (const GuideConditionData& c : guide.OpenCondition) {
            // A negated condition does not count, since it asks for the main screen not to be the
            // one shown.
            onMain = onMain || (c.TriggerCond == EGuideTriggerCondition::UI_SHOW &&
                                c.TriggerParam == "UIMain" && !c.Not);
        }
        // Both halves must come from the same guide: one that opens on the main screen and another
        // that unlocks the system do not add up. Either of the two system lists will do.
        found = found || (onMain && (Has(guide.SystemBounds, SystemConst::GUIDE_TASK) ||
                                     Has(guide.TriggerSystemBounds, SystemConst::GUIDE_TASK)));
    }
    EXPECT_TRUE(found);
}

TEST_F(ContentGuidesTest, EverySystemCanBeUnlockedAndTheRankingIsNeverLocked) {
    // Union of what the guides and the guide tasks unlock. Achievement rows add nothing to it;
    // they are only checked for what they lock.
    std::set<int32_t> unlocked;
    for (const auto& [id, guide] : Config().GuideDataMap()) {
        unlocked.insert(guide.SystemBounds.begin(), guide.SystemBounds.end());
        unlocked.insert(guide.TriggerSystemBounds.begin(), guide.TriggerSystemBounds.end());
    }
    for (const auto& [id, task] : Config().GuideTaskMap()) {
        unlocked.insert(task.SystemID.begin(), task.SystemID.end());
        EXPECT_FALSE(Has(task.LockSystemID, SystemConst::DRIVE_RANK)) << "guide task " << id;
        // Ids in both lists must exist in the system table, so a mistyped number is reported with
        // its task.
        for (int32_t s : task.SystemID) EXPECT_NE(Config().GetSystemCfg(s), nullptr) << "guide task " << id;
        for (int32_t s : task.LockSystemID)
            EXPECT_NE(Config().GetSystemCfg(s), nullptr) << "guide task " << id;
    }
    for (const auto& [level, rows] : Config().AchievementCfgMap()) {
        for (const AchievementCfg& row : rows)
            EXPECT_FALSE(Has(row.LockSystemID, SystemConst::DRIVE_RANK)) << level;
    }
    // Runs from the system table back to the set: a system 5 that no guide and no guide task lists
    // fails here.
    for (const auto& [id, system] : Config().SystemCfgMap())
        EXPECT_TRUE(unlocked.count(id)) << "system " << id;
}

TEST_F(ContentGuidesTest, GuidesCanOpenAndNameExistingGuidesAndDialogs) {
    const auto& guides = Config().GuideDataMap();
    for (const auto& [id, guide] : guides) {
        bool opens = false;
        for (const GuideConditionData& c : guide.OpenCondition) {
            opens = opens || Acts(c.TriggerCond);
            if (c.TriggerCond == EGuideTriggerCondition::COMPLETED_GUIDE) {
                const auto other = Number(c.TriggerParam);
                // The number is tested first, so it is dereferenced only when the text could be
                // read.
                EXPECT_TRUE(other && guides.contains(*other)) << "guide " << id << ": " << c.TriggerParam;
            }
            if (c.TriggerCond == EGuideTriggerCondition::WAIT_EXAM_CNT) {
                EXPECT_TRUE(Number(c.TriggerParam).has_value()) << "guide " << id;
            }
        }
        EXPECT_TRUE(opens) << "guide " << id << " never opens";
        EXPECT_FALSE(guide.StepData.empty()) << "guide " << id;
        for (int32_t other : guide.CompletedOtherGuides)
            EXPECT_TRUE(guides.contains(other)) << "guide " << id;
        for (int32_t s : guide.SystemBounds) EXPECT_NE(Config().GetSystemCfg(s), nullptr) << "guide " << id;
        for (int32_t s : guide.TriggerSystemBounds)
            EXPECT_NE(Config().GetSystemCfg(s), nullptr) << "guide " << id;
        for (const GuideStepData& step : guide.StepData) {
            // The meaning of a step's text depends on its style: a dialog step has a dialog group
            // id in GuideParam, a pick-up step has a number from 1 upwards in HighlightArea. Steps
            // of other styles are not checked for either.
            if (step.GuideStyle == EGuideStyle::Dialog) {
                const auto group = Number(step.GuideParam);
                EXPECT_TRUE(group && Config().GetDialogGroup(*group))
                    << "guide " << id << ": " << step.GuideParam;
            }
            if (step.GuideStyle == EGuideStyle::PickUp) {
                const auto point = Number(step.HighlightArea);
                EXPECT_TRUE(point && *point >= 1) << "guide " << id << ": pick-up " << step.HighlightArea;
            }
        }
        const GuideStepData& first = guide.StepData.front();
        // find_first_of looks for either character, not for the pair. "UIMain" passes and
        // "UIMain|UIExam" fails, unless the step forces its page open, in which case the name is
        // not looked at.
        EXPECT_TRUE(first.IsForceOpenPage ||
                    (!first.GuidePage.empty() && first.GuidePage.find_first_of("|/") == std::string::npos))
            << "guide " << id << ": its first step must name exactly one view";
    }
}

TEST_F(ContentGuidesTest, GuideSixLeadsIntoTheExamWhoseThirdGameIsTheQuiz) {
    const GuideData* exam = Config().GetGuideDataById(6);
    ASSERT_NE(exam, nullptr);
    bool intoExam = false;
    // Any step of the guide may be the one on the exam page; its position is not fixed.
    for (const GuideStepData& step : exam->StepData) intoExam = intoExam || step.GuidePage == "UIExam";
    EXPECT_TRUE(intoExam);
    const auto games = Config().GetExamGameIds();
    // Index 2 is read below, so at least three games must be there. The order of the list matters,
    // as the quiz is expected in third place.
    ASSERT_TRUE(games && games->size() >= 3);
    EXPECT_EQ(Config().GetExamGameCfg((*games)[2])->ViewName, "UIQAndA");
}

TEST_F(ContentGuidesTest, DialogsStartAGroupAndHaveLines) {
    const std::vector<DialogCfg> rows = Rows<DialogCfg>();
    // front() on the next line needs a row.
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front().ID, 0) << "lines above the first dialog are lost";
    for (const auto& [id, lines] : Config().DialogCfgMap()) {
        for (const DialogCfg& line : lines) EXPECT_FALSE(line.Content.empty()) << "dialog " << id;
    }
}
