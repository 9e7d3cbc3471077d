// The content check, references: every condition id a row names exists and can be worded, condition
// parts name existing ornament levels, props and cars, and the story, car, ornament and prop ids the
// tables give each other exist.
#include <gtest/gtest.h>

#include <string>

#include "ContentCheckSupport.h"
#include "engine/serial/Json.h"

using contentcheck::ContentTest;

namespace {

// Adds a reader for number lists stored as JSON text inside a cell. The tests follow ids from one
// table into another through Config(), and their failure messages give the row that holds the
// broken id.
class ContentReferencesTest : public ContentTest {
protected:
    // [carId, weight] from a JSON text cell; empty when the cell is not such a pair.
    static std::vector<int32_t> IntCell(const std::string& cell) {
        engine::Json json;
        std::vector<int32_t> numbers;
        if (!engine::ParseJson(cell, json) || !json.is_array()) return numbers;
        for (const auto& n : json) {
            // One wrong element discards the whole cell: "[1001, 2.5]" gives an empty list, not
            // 1001 alone. The length is left to the caller, so "[1001]" comes back with one
            // number.
            if (!n.is_number_integer()) return {};
            numbers.push_back(n.get<int32_t>());
        }
        return numbers;
    }
};

}  // namespace

TEST_F(ContentReferencesTest, EveryConditionIdANamedRowGivesExists) {
    for (const OrnamentCfg* row : Ornaments()) {
        // The two conditions are checked apart, so the message tells which of the row's cells is
        // wrong.
        EXPECT_TRUE(ConditionExists(row->BuyCondition)) << row->ID << ".BuyCondition " << row->BuyCondition;
        EXPECT_TRUE(ConditionExists(row->UnlockCondition))
            << row->ID << ".UnlockCondition " << row->UnlockCondition;
    }
    for (const auto& [id, car] : Config().CarCfgMap()) {
        EXPECT_TRUE(ConditionExists(car.BuyCondition)) << "car " << id;
    }
    for (const auto& [id, staff] : Config().StaffCfgMap()) {
        EXPECT_TRUE(ConditionExists(staff.LevelUpCondition)) << "staff " << id;
    }
    for (const auto& [id, student] : Config().StudentCfgMap()) {
        EXPECT_TRUE(ConditionExists(student.UnlockCondition)) << "student " << id;
    }
}

TEST_F(ContentReferencesTest, ConditionPartsNameExistingRowsAndAreWorded) {
    bool always = false;
    for (const auto& [id, c] : Config().UnlockConditionMap()) {
        // Type and level are parallel lists: entry i of one belongs to entry i of the other. The
        // same holds for props and their counts.
        EXPECT_EQ(c.OrnamentType.size(), c.OrnamentLevel.size()) << "condition " << id;
        EXPECT_EQ(c.PropId.size(), c.PropCount.size()) << "condition " << id;
        // A length mismatch above does not stop the test, so the loop ends with the shorter list.
        for (size_t i = 0; i < c.OrnamentType.size() && i < c.OrnamentLevel.size(); ++i) {
            EXPECT_NE(Config().GetOrnamentCfg(c.OrnamentType[i], c.OrnamentLevel[i]), nullptr)
                << "condition " << id;
        }
        for (int32_t prop : c.PropId) EXPECT_NE(Config().GetPropCfg(prop), nullptr) << "condition " << id;
        // Zero means that no car is asked for.
        if (c.NeedBuyCar > 0) {
            EXPECT_NE(Config().GetCarCfg(c.NeedBuyCar), nullptr) << "condition " << id;
        }
        // A condition is empty when none of its five kinds of part is set. A new kind of part has
        // to be added here, or a condition holding it alone would pass for one that is always met.
        const bool empty = c.OrnamentType.empty() && c.PropId.empty() && c.StoreLevel <= 0 &&
                           c.NeedPopularity <= 0 && c.NeedBuyCar <= 0;
        always = always || empty;
        // A player with nothing is refused with a line that names what is missing.
        if (!empty && c.NeedBuyCar <= 0) {
            EXPECT_FALSE(Config().IsReachCondition(id)) << "condition " << id;
            EXPECT_FALSE(Config().GetUnReachConditionString(id).empty()) << "condition " << id;
        }
    }
    EXPECT_TRUE(always) << "no condition without parts to stand for 'always'";
}

TEST_F(ContentReferencesTest, PurchaseConditionsNeverChargeCoinsOrPopularityTwice) {
    // Looks for prop ids 1 and 2 among the condition's parts. An unknown condition counts as not
    // charging, since the missing id is reported by the test of condition ids.
    auto chargesMoney = [&](int32_t conditionId) {
        const UnlockConditionCfg* c = Config().GetUnlockConditionCfg(conditionId);
        if (!c) return false;
        return std::find(c->PropId.begin(), c->PropId.end(), 1) != c->PropId.end() ||
               std::find(c->PropId.begin(), c->PropId.end(), 2) != c->PropId.end();
    };
    // The rule covers buy conditions; unlock and level-up conditions may still name these props.
    for (const OrnamentCfg* row : Ornaments()) EXPECT_FALSE(chargesMoney(row->BuyCondition)) << row->ID;
    for (const auto& [id, car] : Config().CarCfgMap()) EXPECT_FALSE(chargesMoney(car.BuyCondition)) << id;
}

TEST_F(ContentReferencesTest, StoriesNamedByCarsAndPhasesExistAndACommonOneDoes) {
    const std::set<int32_t> stories = TheatreIds();
    // The set drops repeats and the list keeps them, so equal sizes show that no id comes twice.
    EXPECT_EQ(stories.size(), Config().GetAllTheatreIdList().size()) << "a story id repeats";
    EXPECT_FALSE(Config().GetCommonTheatreIdList().empty()) << "no common story (id above 10000) for repairs";
    for (const auto& [id, car] : Config().CarCfgMap()) {
        for (int32_t story : car.AttachTheatreID)
            EXPECT_TRUE(stories.count(story)) << "car " << id << ": " << story;
        // The cell is optional. When filled it is a pair that starts with a phase number, and the
        // length has to be asserted before that number is read.
        if (!car.AccidentWeight.empty()) {
            ASSERT_EQ(car.AccidentWeight.size(), 2u) << "car " << id;
            const CarLifeCfg* phase = Config().GetCarLifeCfg(car.AccidentWeight[0]);
            // The phase must exist and have an accident weight of its own above zero; a weight for
            // a phase without one is refused.
            EXPECT_TRUE(phase && phase->AccidentWeight > 0)
                << "car " << id << " weights a phase that cannot fail";
        }
    }
    for (const auto& [phase, row] : Config().CarLifeCfgMap()) {
        for (int32_t story : row.AttachTheatreID) EXPECT_TRUE(stories.count(story)) << "phase " << phase;
    }
}

TEST_F(ContentReferencesTest, StudentsWantExistingCarsAndKindOneAFirstRunCar) {
    for (const auto& [id, student] : Config().StudentCfgMap()) {
        // The assertion guards the read of the first entry on the next line.
        ASSERT_FALSE(student.WeightOfEntry.empty()) << "student " << id;
        EXPECT_GT(student.WeightOfEntry[0], 0) << "student " << id;
        // The reward is a range, low end first. Equal ends pass, so a fixed reward is written as
        // the same number twice.
        ASSERT_EQ(student.GraduationReward.size(), 2u) << "student " << id;
        EXPECT_LE(student.GraduationReward[0], student.GraduationReward[1]) << "student " << id;
        bool firstRunCar = false;
        for (const std::string& cell : student.TargetCars) {
            // A cell such as "[1001, 5]" gives car 1001 with weight 5. A malformed cell gives an
            // empty list, which the size check turns into a failure showing the cell's text.
            const std::vector<int32_t> pair = IntCell(cell);
            ASSERT_EQ(pair.size(), 2u) << "student " << id << ": " << cell;
            EXPECT_NE(Config().GetCarCfg(pair[0]), nullptr) << "student " << id << ": " << cell;
            EXPECT_GT(pair[1], 0) << "student " << id << ": " << cell;
            // One matching cell is enough, so the flag is gathered over all the student's cells
            // and tested after the loop.
            firstRunCar = firstRunCar || pair[0] == 1001 || pair[0] == 1002;
        }
        if (id == 1) {
            EXPECT_TRUE(firstRunCar) << "kind 1 wants no car of a new school";
        }
    }
}

TEST_F(ContentReferencesTest, RewardsNameExistingPropsCarsAndOrnaments) {
    for (const auto& [day, row] : Config().SignInCfgMap()) {
        // The first number picks the kind of reward and decides how the rest is read. Kind 1 takes
        // exactly three numbers, so [1, 2, 50] is prop 2 with an amount of 50; kind 3 has a car id
        // in second place. Two numbers are the least that these reads need.
        ASSERT_GE(row.Bounds.size(), 2u) << "day " << day;
        EXPECT_NE(row.Bounds[0], 4) << "day " << day
                                    << ": an ornament reward reads OrnamentId as type and as id";
        if (row.Bounds[0] == 1) {
            ASSERT_EQ(row.Bounds.size(), 3u) << "day " << day;
            EXPECT_NE(Config().GetPropCfg(row.Bounds[1]), nullptr) << "day " << day;
            EXPECT_GT(row.Bounds[2], 0) << "day " << day;
        }
        if (row.Bounds[0] == 3) {
            EXPECT_NE(Config().GetCarCfg(row.Bounds[1]), nullptr) << "day " << day;
        }
        EXPECT_GT(row.IconScale, 0.0f) << "day " << day;
    }
    for (const auto& [level, slots] : Config().TurntableCfgMap()) {
        for (const TurntableCfg& slot : slots) {
            // A wheel slot has no kind in front: its first number is already the prop id, unlike
            // in a sign-in reward.
            ASSERT_EQ(slot.Bounds.size(), 2u) << "wheel " << level << "/" << slot.No;
            EXPECT_NE(Config().GetPropCfg(slot.Bounds[0]), nullptr) << "wheel " << level << "/" << slot.No;
            EXPECT_GT(slot.Weight, 0) << "wheel " << level << "/" << slot.No;
        }
    }
    for (const BlackManRewardCfg& row : Rows<BlackManRewardCfg>()) {
        // Zero means that the row gives no prop, so there is nothing to look up.
        if (row.PropID != 0) {
            EXPECT_NE(Config().GetPropCfg(row.PropID), nullptr) << "stranger prop " << row.PropID;
        }
    }
    // Store levels count from 1, and each needs a row in band 0; rows in other bands are not
    // required here.
    for (int32_t level = 1; level <= StoreLevels(); ++level) {
        EXPECT_NE(Config().GetBlackManRewardCfg(level, 0), nullptr)
            << "store level " << level << " has no 0 band";
    }
}
