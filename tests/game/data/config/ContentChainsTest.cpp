// The content check, chains and orders: ornament levels and suits, lesson phases with a timed one,
// guide tasks and achievement levels without gaps, obstacle courses, wheel slots and story strips.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ContentCheckSupport.h"
#include "engine/serial/Json.h"

using contentcheck::ContentTest;
using contentcheck::Ids;

namespace {

// Loads the design tables afresh for each test and fails where a sequence has a hole, a repeat, a
// wrong start or a value outside its range. The tests share no state, because the fixture creates
// the configuration before each one and disposes it afterwards. Several tests collect keys or
// numbers into a vector and compare it whole with Ids(from, count), so a single comparison covers
// start, gaps and repeats. EXPECT lets a test go on to report further bad rows; ASSERT stops it
// where the following lines could not work with what they were given.
class ContentChainsTest : public ContentTest {};

}  // namespace

TEST_F(ContentChainsTest, OrnamentLevelsRunFromOneAndEachLevelHasOneSuit) {
    // Shared by all types, so a level must have the same suit in each of them: a desk and a house
    // at level 2 with different type names fail.
    std::map<int32_t, std::string> suitOfLevel;
    for (const std::string& type : Config().GetOrnamentTypeList()) {
        EXPECT_EQ(type.find('+'), std::string::npos) << type << ": '+' splits unmet-condition texts";
        const std::vector<std::string>& ids = *Config().GetOrnamentsByType(type);
        for (size_t i = 0; i < ids.size(); ++i) {
            const OrnamentCfg* row = Config().GetOrnamentCfg(ids[i]);
            // The position in the list fixes the level: the id at i = 2 must be level 3. If level
            // 2 is missing, the level-3 row moves up to i = 1 and fails against the expected 2.
            EXPECT_EQ(row->Level, static_cast<int32_t>(i) + 1) << ids[i];
            EXPECT_EQ(row->ID, row->RootName + "_" + std::to_string(row->Level));
            EXPECT_GT(row->ModelScale, 0.0f) << ids[i];
            EXPECT_EQ(row->Reward.size(), 2u) << ids[i];
            if (row->Level != 1) {
                EXPECT_EQ(row->IsDefaultOwn, 0) << ids[i] << ": read on level-1 rows only";
            }
            if (type == "desk") {
                EXPECT_GE(row->ReceptionPos.size(), 2u) << ids[i];
            }
            // try_emplace leaves an existing entry alone and returns it. The first type to reach a
            // level therefore sets its suit, and later types are compared with that one.
            auto [suit, added] = suitOfLevel.try_emplace(row->Level, row->OrnamentTypeName);
            EXPECT_EQ(suit->second, row->OrnamentTypeName)
                << ids[i] << ": level " << row->Level << " has two suits";
        }
    }
    // The ornament page names the suit of level i + 1 by the i-th distinct name.
    const std::vector<std::string>& suits = Config().GetOrnamentTypeNames();
    // A suit that spans two levels breaks this: with A on levels 1 and 2 and B on level 3 the
    // distinct names are A, B, so suits[1] is B while level 2 holds A.
    for (size_t i = 0; i < suits.size(); ++i) EXPECT_EQ(suits[i], suitOfLevel[static_cast<int32_t>(i) + 1]);
    for (const char* owned : {"desk", "house"}) EXPECT_EQ(Config().GetOrnamentCfg(owned, 1)->IsDefaultOwn, 1);
}

TEST_F(ContentChainsTest, LessonPhasesRunFromOneWithATimedAndAFailingPhase) {
    const auto& phases = Config().CarLifeCfgMap();
    std::vector<int32_t> numbers;
    bool timed = false, failing = false;
    for (const auto& [phase, row] : phases) {
        numbers.push_back(phase);
        // Phase 1 does not count, even with StartEndExits set. One later phase is enough, and the
        // flag stays true once it is set.
        timed = timed || (phase >= 2 && row.StartEndExits == 1);  // reopens the dispatch gate
        failing = failing || row.AccidentWeight > 0;
        EXPECT_NE(row.DropPointNo, 1) << "phase " << phase << ": point 1 takes the enrolment coins";
        EXPECT_NE(row.DropPointNo, 2) << "phase " << phase << ": point 2 takes the set-out coins";
    }
    // Ids counts upwards, so the keys are sorted before the comparison. The chain starts at 1,
    // which makes the highest phase the count as well: phases 1, 2, 4 fail against 1, 2, 3, 4.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, Ids(1, Config().GetMaxCarLifePhase()));
    EXPECT_TRUE(timed) << "no phase with start and end states";
    EXPECT_TRUE(failing) << "no phase can fail";
}

TEST_F(ContentChainsTest, GuideTaskChainAndAchievementLevelsHaveNoGaps) {
    std::vector<int32_t> tasks;
    for (const auto& [id, row] : Config().GuideTaskMap()) tasks.push_back(id);
    std::sort(tasks.begin(), tasks.end());
    // The expected length comes from the table itself, so tasks can be added at the end without a
    // change here. Three tasks must be 1001, 1002, 1003; with 1004 in place of 1003 the check
    // fails.
    EXPECT_EQ(tasks, Ids(1001, static_cast<int32_t>(tasks.size())));
    EXPECT_EQ(Config().GetAchievementData(0), nullptr) << "achievement rows above the first level";
    std::vector<int32_t> levels;
    for (const auto& [level, rows] : Config().AchievementCfgMap()) {
        levels.push_back(level);
        // Only the first row of a level has to carry the name.
        EXPECT_FALSE(rows.front().AchName.empty()) << "level " << level;
        // Made anew for each level: a task id may come back in another level, but not twice in the
        // same one.
        std::set<int32_t> taskIds;
        for (const AchievementCfg& row : rows)
            EXPECT_TRUE(taskIds.insert(row.TaskID).second) << "level " << level;
    }
    // The levels are not sorted first, unlike the guide tasks, so the map must also hand them out
    // in ascending order.
    EXPECT_EQ(levels, Ids(1, static_cast<int32_t>(levels.size())));
}

TEST_F(ContentChainsTest, TasksNameWhatTheyCountAndPayWhatTheyList) {
    // Guide tasks and achievement rows are different types with the same field names, so one
    // generic lambda serves both loops below. The text in where tells them apart in a failure.
    auto check = [&](const auto& row, const std::string& where) {
        EXPECT_TRUE(row.TaskType >= 1 && row.TaskType <= 25) << where;
        if (row.TaskType == 7) {
            EXPECT_NE(Config().GetCarCfg(row.CarID), nullptr) << where;
        }
        if (row.TaskType == 6 || row.TaskType == 11) {
            EXPECT_NE(Config().GetOrnamentCfg(row.OrnamentID), nullptr) << where;
        }
        // The level-0 row of the staff type must exist in any case. A StaffLevel above 0 needs its
        // own row too, so StaffLevel 3 leads to two lookups.
        if (row.TaskType == 5) {
            EXPECT_NE(Config().GetStaffCfgByTypeAndLevel(row.StaffType, 0), nullptr) << where;
            if (row.StaffLevel > 0) {
                EXPECT_NE(Config().GetStaffCfgByTypeAndLevel(row.StaffType, row.StaffLevel), nullptr)
                    << where;
            }
        }
        if (row.TaskType == 10) {
            EXPECT_TRUE(row.TaskParameter >= 1 && row.TaskParameter <= StoreLevels()) << where;
        }
        // For these types TaskParameter need not be a positive target, though type 10 was already
        // held to 1..StoreLevels() above. A type 1 task with parameter 0 fails.
        const bool stateTask = row.TaskType == 5 || row.TaskType == 6 || row.TaskType == 7 ||
                               row.TaskType == 10 || row.TaskType == 11;
        if (!stateTask) {
            EXPECT_GT(row.TaskParameter, 0) << where << ": a counted task needs a target";
        }
        // Equal lengths leave no reward type without a number and no number without a type.
        EXPECT_EQ(row.RewardType.size(), row.RewardNumber.size()) << where;
        for (const std::string& id : row.RewardOrnaments)
            EXPECT_NE(Config().GetOrnamentCfg(id), nullptr) << where;
    };
    for (const auto& [id, row] : Config().GuideTaskMap()) check(row, "guide task " + std::to_string(id));
    for (const auto& [level, rows] : Config().AchievementCfgMap()) {
        for (const AchievementCfg& row : rows) check(row, "achievement " + std::to_string(level));
    }
}

TEST_F(ContentChainsTest, ObstacleCoursesAndTheirWaves) {
    std::vector<int32_t> ids;
    for (const auto& [id, course] : Config().ObstaclesGameMap()) {
        ids.push_back(id);
        EXPECT_FALSE(course.SpeedUp.empty()) << "course " << id;
        EXPECT_GT(course.Duration, 0.0f) << "course " << id;
        // A wave is JSON text with one integer per lane, where a value above 0 blocks the lane.
        // [1,0,2] counts two blocked lanes and passes, [1,1,1] counts three and fails. A shorter
        // array such as [1,1] cannot reach three.
        for (const std::string& wave : course.Difficulty) {
            engine::Json lanes;
            // Stops the test, because the loop below and get<int>() need an array of integers.
            ASSERT_TRUE(engine::ParseJson(wave, lanes) && lanes.is_array() && lanes.size() <= 3) << wave;
            int blocked = 0;
            for (const auto& lane : lanes) {
                ASSERT_TRUE(lane.is_number_integer()) << wave;
                blocked += lane.get<int>() > 0 ? 1 : 0;
            }
            EXPECT_LT(blocked, 3) << "course " << id << ": " << wave << " leaves no lane free";
        }
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, Ids(1, static_cast<int32_t>(ids.size())));
}

TEST_F(ContentChainsTest, WheelSlotsRunFromOnePerLevelAndLevelOneHasSome) {
    EXPECT_NE(Config().TurntableCfgMap().Get(1), nullptr);
    for (const auto& [level, slots] : Config().TurntableCfgMap()) {
        std::vector<int32_t> numbers;
        for (const TurntableCfg& slot : slots) numbers.push_back(slot.No);
        // The numbers stay in table order, so the order is checked as well: slots 1, 3, 2 fail
        // although none is missing.
        EXPECT_EQ(numbers, Ids(1, static_cast<int32_t>(slots.size()))) << "level " << level;
        EXPECT_LE(slots.size(), 8u) << "level " << level;
    }
    for (int32_t level = 1; level <= StoreLevels(); ++level)
        EXPECT_NE(Config().GetTurntableCfgs(level), nullptr);
}

TEST_F(ContentChainsTest, StoriesStartAStripAndEveryRowHasAPicture) {
    for (int32_t id : Config().GetAllTheatreIdList()) {
        const std::vector<TheatreCfg>& rows = *Config().GetTheatreCGList(id);
        EXPECT_FALSE(rows.front().PicRes.empty()) << "story " << id;
        EXPECT_GE(rows.front().CGNo, 1) << "story " << id;
        // Highest strip number so far. The rows of a story may repeat a number or skip one, but
        // not go back: 1, 1, 3 passes, while 1, 3, 2 fails at the 2.
        int32_t strip = 0;
        for (const TheatreCfg& row : rows) {
            EXPECT_FALSE(row.CGRes.empty()) << "story " << id;
            EXPECT_GE(row.CGNo, strip) << "story " << id;
            strip = std::max(strip, row.CGNo);
        }
    }
    // Reads the flat rows, since this is about the order in the table, which the lists grouped by
    // story id do not show.
    EXPECT_EQ(Rows<TheatreCfg>().front().ID > 0, true) << "the first theatre row continues no story";
}

TEST_F(ContentChainsTest, StoreAccidentPunishmentCoversEveryAccidentStep) {
    const size_t steps = GameConst::ACCIDENT_TIMES().size();
    EXPECT_EQ(steps, GameConst::ACCIDENT_EFFECTS().size());
    for (const auto& [id, store] : Config().StoreCfgMap()) {
        // Index 0 belongs to no step, hence the extra entry: three accident steps need four
        // punishments, so that index 3 is still inside the list.
        EXPECT_EQ(store.AccidentPunishment.size(), steps + 1)
            << "store " << id << ": indexed by step 1.." << steps;
    }
}
