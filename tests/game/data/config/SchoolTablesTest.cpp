// Lookups of the school tables: ornament ids and type lists, staff keys and levels, store ids, lesson
// phases and students.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"

using configtest::TableFixture;

namespace {

// Checks how the school lookups turn a type and a level into a row key, and what they answer when
// no such row exists. SetUp gives each test the same ornament and staff rows, deliberately out of
// order, and tests of other tables add their own text before the first lookup. Row lookups answer
// null for a missing key, while the highest staff level answers 0. LoadsOf counts how often a
// table was read, which shows that later calls reuse what was built.
class SchoolTablesTest : public TableFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, so its preparation cannot undo the rows filled in
        // below.
        TableFixture::SetUp();
        // Two types whose rows interleave, and suits that first appear level by level.
        tables["Ornament"] = R"([
            {"ID": "desk_1", "RootName": "desk", "Level": 1, "OrnamentTypeName": "简约风"},
            {"ID": "house_1", "RootName": "house", "Level": 1, "OrnamentTypeName": "简约风"},
            {"ID": "desk_2", "RootName": "desk", "Level": 2, "OrnamentTypeName": "清新风"},
            {"ID": "lamp_1", "RootName": "lamp", "Level": 1, "OrnamentTypeName": "简约风"},
            {"ID": "house_2", "RootName": "house", "Level": 2, "OrnamentTypeName": "清新风"}])";
        // Levels out of order, types unsorted.
        tables["Staff"] = R"([
            {"ID": 101000, "Type": 101, "Level": 0},
            {"ID": 2005, "Type": 2, "Level": 5},
            {"ID": 2000, "Type": 2, "Level": 0},
            {"ID": 1000, "Type": 1, "Level": 0},
            {"ID": 2002, "Type": 2, "Level": 2},
            {"ID": 2001, "Type": 2, "Level": 1}])";
    }
};

}  // namespace

TEST_F(SchoolTablesTest, OrnamentByTypeAndLevelIsTheRowOfThatId) {
    Config().Create();
    const OrnamentCfg* row = Config().GetOrnamentCfg("desk", 2);
    ASSERT_NE(row, nullptr);
    // The type and level are joined to the id desk_2, and both lookups must give the same record,
    // not just equal ones.
    EXPECT_EQ(row, Config().GetOrnamentCfg(std::string("desk_2")));
    EXPECT_EQ(Config().GetOrnamentCfg("lamp", 2), nullptr);
    EXPECT_EQ(Config().GetOrnamentCfg("tree", 1), nullptr);
}

TEST_F(SchoolTablesTest, OrnamentListsFollowFirstAppearance) {
    Config().Create();
    EXPECT_EQ(Config().GetOrnamentTypeList(), (std::vector<std::string>{"desk", "house", "lamp"}));
    // The second suit name first appears in the third row; the repeats after that add nothing.
    EXPECT_EQ(Config().GetOrnamentTypeNames(), (std::vector<std::string>{"简约风", "清新风"}));
    ASSERT_NE(Config().GetOrnamentsByType("house"), nullptr);
    EXPECT_EQ(*Config().GetOrnamentsByType("house"), (std::vector<std::string>{"house_1", "house_2"}));
    EXPECT_EQ(Config().GetOrnamentsByType("tree"), nullptr);
}

TEST_F(SchoolTablesTest, SecondCreateLeavesTheOrnamentTableAsBuilt) {
    Config().Create();
    Config().Create();
    EXPECT_EQ(LoadsOf("Ornament"), 1u);
    // Building the lists again on top of the old ones would give four desk entries instead of two.
    EXPECT_EQ(Config().GetOrnamentsByType("desk")->size(), 2u);
    EXPECT_EQ(Config().StaffCfgMap().size(), 6u);
}

TEST_F(SchoolTablesTest, StaffLevelsTypesAndKeys) {
    Config().Create();
    // The result is the highest level, not the number of rows: type 2 has four rows with the
    // levels 5, 0, 2 and 1.
    EXPECT_EQ(Config().GetStaffMaxLevel(2), 5);
    EXPECT_EQ(Config().GetStaffMaxLevel(101), 0);
    // Type 3 has no rows, yet it gives the same 0 as type 101, whose only level is 0. The result
    // alone does not tell whether a type exists.
    EXPECT_EQ(Config().GetStaffMaxLevel(3), 0);
    EXPECT_EQ(Config().StaffTypeMap(), (std::vector<int32_t>{1, 2, 101}));
    const StaffCfg* marmot = Config().GetStaffCfgByTypeAndLevel(101, 0);
    ASSERT_NE(marmot, nullptr);
    // The key is 101 * 1000 + 0, looked up as the text 101000.
    EXPECT_EQ(marmot, Config().GetStaffCfg("101000"));
    EXPECT_EQ(Config().GetStaffCfgByTypeAndLevel(2, 3), nullptr);
    // This product does not fit in 32 bits. The lookup must answer null and not land on some other
    // row.
    EXPECT_EQ(Config().GetStaffCfgByTypeAndLevel(INT32_MAX, INT32_MAX), nullptr);
}

TEST_F(SchoolTablesTest, StoreIdIsTypeTimesThousandPlusLevel) {
    tables["Store"] = R"([{"ID": 1001, "Level": 1}, {"ID": 1003, "Level": 3}])";
    ASSERT_NE(Config().GetStoreCfg(1, 3), nullptr);
    // 1 * 1000 + 3 gives the store id 1003.
    EXPECT_EQ(Config().GetStoreCfg(1, 3)->Level, 3);
    EXPECT_EQ(Config().GetStoreCfg(1, 2), nullptr);
    EXPECT_EQ(Config().GetStoreCfg(INT32_MAX, 1), nullptr);
}

TEST_F(SchoolTablesTest, MaxCarLifePhaseCountsRows) {
    tables["CarLife"] = R"([{"Phase": 1}, {"Phase": 2}, {"Phase": 4}])";
    // Three rows give 3 although the highest phase is 4. With a gap in the table the count is not
    // a phase that can be looked up, as the null for phase 3 shows.
    EXPECT_EQ(Config().GetMaxCarLifePhase(), 3);
    EXPECT_NE(Config().GetCarLifeCfg(4), nullptr);
    EXPECT_EQ(Config().GetCarLifeCfg(3), nullptr);
}

TEST_F(SchoolTablesTest, StudentIdsInTableOrderMadeOnce) {
    tables["Student"] = R"([{"ID": 5}, {"ID": 1}, {"ID": 3}])";
    const std::vector<int32_t>& ids = Config().GetAllStudentIds();
    EXPECT_EQ(ids, (std::vector<int32_t>{5, 1, 3}));
    // The same address twice means the list is kept and handed out by reference, unlike the exam
    // ids, which are made anew for each call.
    EXPECT_EQ(&ids, &Config().GetAllStudentIds());
    EXPECT_EQ(LoadsOf("Student"), 1u);
}
