// The content check, ids and sizes: the ids the code relies on exist, and the set is big enough for a
// real game (cars, staff levels, students, store levels, ornaments, systems, sign-in days, exam games).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ContentCheckSupport.h"
#include "data/config/SystemConst.h"

using contentcheck::ContentTest;
using contentcheck::Ids;

namespace {

// Compares the loaded tables with literal ids, counts and minimum sizes written in the tests, so a
// change of content may need a change here too. Some sets are fixed exactly, such as staff types,
// systems, sign-in days and exam games; others, such as cars, students and questions, have only a
// lower bound and may grow. Ids built from a type or level are recomputed from the row's fields.
// Each test works on its own freshly loaded configuration, and ASSERT guards lookups whose result
// is used next.
class ContentIdsTest : public ContentTest {};

// Sorting makes the result independent of the map's own order, so it can be compared with Ids
// directly.
template <class Map>
std::vector<int32_t> KeysOf(const Map& map) {
    std::vector<int32_t> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

TEST_F(ContentIdsTest, FirstRunRowsExist) {
    for (int32_t car : {1001, 1002}) {
        // The next line dereferences the row, so a missing car ends the test here.
        ASSERT_NE(Config().GetCarCfg(car), nullptr) << car;
        EXPECT_TRUE(Config().GetCarCfg(car)->Reward.empty())
            << car << ": a first-run car's income is never applied";
    }
    EXPECT_NE(Config().GetStudenCfg(1), nullptr);
    EXPECT_NE(Config().GetPropCfg(1), nullptr);
    EXPECT_NE(Config().GetPropCfg(2), nullptr);
    EXPECT_NE(Config().GetGuideTaskCfg(1001), nullptr);
    EXPECT_NE(Config().GetAchievementData(1), nullptr);
    EXPECT_NE(Config().GetStoreCfg(1, 1), nullptr);
}

TEST_F(ContentIdsTest, StoreIdsAreThousandPlusLevelForTenLevelsOrMore) {
    const auto& store = Config().StoreCfgMap();
    EXPECT_GE(store.size(), 10u);
    // Level 3 must have id 1003. This alone would accept a missing level; the comparison at the
    // end of the test excludes that.
    for (const auto& [id, row] : store) EXPECT_EQ(id, 1000 + row.Level) << id;
    std::vector<int32_t> levels;
    for (const auto& [id, row] : store) levels.push_back(row.Level);
    std::sort(levels.begin(), levels.end());
    // StoreLevels() is the number of rows, so three rows must have levels 1, 2, 3, and 1, 2, 4
    // fail.
    EXPECT_EQ(levels, Ids(1, StoreLevels()));
}

TEST_F(ContentIdsTest, StaffTypesWithTheirLevels) {
    // Compares content and order, so a new staff type has to be added here as well.
    EXPECT_EQ(Config().StaffTypeMap(), (std::vector<int32_t>{1, 2, 3, 101, 102}));
    for (int32_t teacher : {1, 2, 3}) EXPECT_EQ(Config().GetStaffMaxLevel(teacher), 10) << teacher;
    for (int32_t centre : {101, 102}) EXPECT_GE(Config().GetStaffMaxLevel(centre), 2) << centre;
    for (const auto& [key, row] : Config().StaffCfgMap()) {
        // Type 2 at level 10 gives 2010, type 101 at level 2 gives 101002. The map key is the same
        // number as text.
        EXPECT_EQ(row.ID, row.Type * 1000 + row.Level) << key;
        EXPECT_EQ(key, std::to_string(row.ID));
    }
    for (int32_t type : Config().StaffTypeMap()) {
        // Level 0 is the hiring row and the top level is included, so a maximum of 10 means 11
        // rows.
        for (int32_t level = 0; level <= Config().GetStaffMaxLevel(type); ++level) {
            EXPECT_NE(Config().GetStaffCfgByTypeAndLevel(type, level), nullptr) << type << " level " << level;
        }
    }
}

TEST_F(ContentIdsTest, TeachersAreHiredInAscendingTypeOrder) {
    EXPECT_EQ(Config().GetStaffCfgByTypeAndLevel(1, 0)->IsDefaultOwn, 1);
    // Below any sensible need, so the first type passes even when its condition asks for nothing.
    int64_t previous = -1;
    for (int32_t type : {2, 3}) {
        const StaffCfg* hire = Config().GetStaffCfgByTypeAndLevel(type, 0);
        EXPECT_EQ(hire->IsDefaultOwn, 0) << type;
        const UnlockConditionCfg* condition = Config().GetUnlockConditionCfg(hire->LevelUpCondition);
        ASSERT_NE(condition, nullptr) << type;
        // Folds two requirements into one number with the store level weighing more: level 2 and
        // popularity 500 give 2000500, above level 1 and popularity 900000 with 1900000. The order
        // holds as long as popularity stays below 1000000. The 64-bit factor keeps the product
        // from overflowing.
        const int64_t need = condition->NeedPopularity + condition->StoreLevel * int64_t{1000000};
        // Strictly greater: two types with the same need would become hireable together, and that
        // fails too.
        EXPECT_GT(need, previous) << "teacher type " << type << " becomes hireable before a lower type";
        previous = need;
    }
    const StaffCfg* repairman = Config().GetStaffCfgByTypeAndLevel(102, 1);
    EXPECT_GT(repairman->RepairCount, 0);
    EXPECT_GT(repairman->RecoverRepairTime, 0.0f);
}

TEST_F(ContentIdsTest, EnoughCarsStudentsOrnamentsAndQuestions) {
    EXPECT_GE(Config().CarCfgMap().size(), 8u);
    EXPECT_GE(Config().StudentCfgMap().size(), 6u);
    const auto& types = Config().GetOrnamentTypeList();
    for (const char* special : {"desk", "house", "ground", "runway", "trafficecone"}) {
        EXPECT_NE(std::find(types.begin(), types.end(), special), types.end()) << special;
    }
    EXPECT_GT(types.size(), 5u);
    // Counts the levels of each type, so a single short type is named in the failure.
    for (const std::string& type : types) EXPECT_GE(Config().GetOrnamentsByType(type)->size(), 3u) << type;
    EXPECT_GE(Config().GetOrnamentTypeNames().size(), 3u);  // suits
    for (int32_t subject = 1; subject <= 4; ++subject) {
        ASSERT_NE(Config().GetQuestionList(subject), nullptr) << subject;
        EXPECT_GE(Config().GetQuestionList(subject)->size(), 60u) << subject;
    }
}

TEST_F(ContentIdsTest, SystemsSignInDaysAndExamGames) {
    // Exact sets, not minimums: system 17 or day 15 would fail until the count here is raised.
    EXPECT_EQ(KeysOf(Config().SystemCfgMap()), Ids(1, 16));
    EXPECT_EQ(KeysOf(Config().SignInCfgMap()), Ids(1, 14));
    const std::optional<std::vector<int32_t>> games = Config().GetExamGameIds();
    ASSERT_TRUE(games.has_value());
    ASSERT_EQ(games->size(), 3u);
    std::vector<std::string> views;
    for (int32_t id : *games) views.push_back(Config().GetExamGameCfg(id)->ViewName);
    // The order is part of the check: the same three views in another order fail.
    EXPECT_EQ(views, (std::vector<std::string>{"UIGameAvoidObstacles", "UIWoodenMan", "UIQAndA"}));
    // The quiz asks from its subject; the subject must hold a full quiz.
    const ExamGameCfg* quiz = Config().GetExamGameCfg((*games)[2]);
    ASSERT_NE(Config().GetQuestionList(quiz->Subject), nullptr);
    EXPECT_GE(static_cast<int32_t>(Config().GetQuestionList(quiz->Subject)->size()),
              GameConst::QA_QUESTION_COUNT());
}

TEST_F(ContentIdsTest, QuestionsHaveFourDistinctOptionsAndAnAnswer) {
    // Declared outside both loops, so an id may not come back in another subject either.
    std::set<int32_t> ids;
    for (const auto& [subject, questions] : Config().QuestionCfgMap()) {
        for (const QuestionCfg& q : questions) {
            EXPECT_TRUE(ids.insert(q.ID).second) << "question id " << q.ID << " repeats";
            std::vector<std::string> options;
            size_t start = 0;
            // Cuts at each bar and leaves the last piece for the line after the loop. In "a|b|c|d"
            // the bars at 1, 3 and 5 give a, b and c; start is then 6 and the rest is d. Two bars
            // in a row give an empty option, which still counts.
            for (size_t bar; (bar = q.AnswerOptions.find('|', start)) != std::string::npos; start = bar + 1) {
                options.push_back(q.AnswerOptions.substr(start, bar - start));
            }
            options.push_back(q.AnswerOptions.substr(start));
            EXPECT_EQ(options.size(), 4u) << q.ID;
            // The set drops repeats: "a|b|a|d" leaves 3 of 4 options and fails.
            EXPECT_EQ(std::set<std::string>(options.begin(), options.end()).size(), options.size()) << q.ID;
            // Answers count from 1, so with four options 0 and 5 are both refused.
            EXPECT_TRUE(q.Answer >= 1 && q.Answer <= static_cast<int32_t>(options.size())) << q.ID;
            EXPECT_FALSE(q.Question.empty()) << q.ID;
        }
    }
}
