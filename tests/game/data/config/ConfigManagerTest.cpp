// ConfigManager's loading contract: which tables Create builds, the others built once on first use,
// missing and faulty tables as empty ones, the game-config getters and the two text functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "engine/math/Decimal.h"
#include "support/LogCapture.h"

using configtest::TableFixture;

namespace {

// Checks when `ConfigManager` reads its tables and what its getters answer when rows, columns or
// whole tables are absent. A test puts JSON text into the fixture's `tables`, calls the getters,
// and compares the answers with the recorded `loads` and the captured warnings. The text must be
// in place before the first getter that needs it, as a table is built only once. The fixture
// disposes of the manager after each test, so no table carries over to the next. The two text
// functions need no tables and are tested without the fixture.
class ConfigManagerTest : public TableFixture {};

}  // namespace

// Three of the five tables have no text here, yet they appear in `loads`, because the loader
// records a name before it looks for the text.
TEST_F(ConfigManagerTest, CreateBuildsExactlyTheFiveStartTablesInOrder) {
    tables["Ornament"] = R"([{"ID": "desk_1", "RootName": "desk", "Level": 1}])";
    tables["Staff"] = R"([{"ID": 1000, "Type": 1, "Level": 0}])";
    // The start tables are not built on first use: before `Create` a lookup finds nothing and, as
    // the empty `loads` shows, reads nothing.
    EXPECT_EQ(Config().GetOrnamentCfg("desk_1"), nullptr);  // nothing before Create
    EXPECT_EQ(Config().GetStaffCfg("1000"), nullptr);
    EXPECT_TRUE(loads.empty());

    Config().Create();
    // Compares the whole list, so an extra table or another order fails too.
    EXPECT_EQ(loads, (std::vector<std::string>{"Ornament", "Staff", "Theatre", "Guide", "BlackManReward"}));
    EXPECT_NE(Config().GetOrnamentCfg("desk_1"), nullptr);
    EXPECT_NE(Config().GetStaffCfg("1000"), nullptr);
}

TEST_F(ConfigManagerTest, TablesOnFirstUseAreReadOnceAndKeepTheirMap) {
    tables["Car"] = R"([{"ID": 1001}, {"ID": 1002}])";
    // The addresses are compared, not the contents: a map built again elsewhere would fail.
    const auto* first = &Config().CarCfgMap();
    const auto* second = &Config().CarCfgMap();
    EXPECT_EQ(first, second);
    EXPECT_EQ(LoadsOf("Car"), 1u);
    // The number and its text form must lead to the very same row object.
    EXPECT_EQ(Config().GetCarCfg(1002), Config().GetCarCfg(std::string("1002")));
    EXPECT_EQ(LoadsOf("Car"), 1u);
}

// The loader gives an empty text for a table it doesn't have. Each kind of getter has its own
// "none": a null pointer, 0, an empty container or an empty optional.
TEST_F(ConfigManagerTest, MissingTableIsEmptyAndEveryLookupAnswersNone) {
    testsupport::LogCapture log;
    EXPECT_TRUE(Config().StudentCfgMap().empty());
    EXPECT_EQ(Config().GetStudenCfg(1), nullptr);
    EXPECT_TRUE(Config().GetAllStudentIds().empty());
    EXPECT_EQ(Config().GetMaxCarLifePhase(), 0);
    EXPECT_FALSE(Config().GetExamGameIds().has_value());
    EXPECT_EQ(Config().GetRandomObstaclesGameCfg(), nullptr);
    EXPECT_EQ(Config().GetTurntableCfgs(3), nullptr);
    // An absent table is no fault and stays silent, unlike a repeated key.
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(ConfigManagerTest, MalformedTableStaysEmptyWhileTheOthersLoad) {
    // The doubled comma spoils the whole text, so even the good row 1001 before it is not kept.
    tables["Car"] = R"([{"ID": 1001},,])";
    tables["Prop"] = R"([{"ID": 1, "Name": "金币"}])";
    EXPECT_TRUE(Config().CarCfgMap().empty());
    ASSERT_NE(Config().GetPropCfg(1), nullptr);
    EXPECT_EQ(Config().GetPropCfg(1)->Name, "金币");
}

TEST_F(ConfigManagerTest, SecondRowOfAUniqueKeyIsReportedAndTheFirstKept) {
    tables["Prop"] = R"([{"ID": 3, "Name": "建材"}, {"ID": 3, "Name": "零件"}])";
    // Must be there before the first `GetPropCfg`, which reads the table and so gives the warning.
    testsupport::LogCapture log;
    ASSERT_NE(Config().GetPropCfg(3), nullptr);
    EXPECT_EQ(Config().GetPropCfg(3)->Name, "建材");
    // One warning after two lookups, as the table is built once. Fatal, because the next line
    // reads the first entry.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("Cfg/Prop"), std::string::npos) << log.warnings[0];
}

// The fallback is for an absent key only. A row that exists answers with its own column, even if
// that column was never filled.
TEST_F(ConfigManagerTest, TypedGameConfigGettersReadOnlyTheirColumn) {
    tables["GameConfig"] = R"([
        {"Key": "MAX_LEAFLET_CNT", "IntValue": 0},
        {"Key": "BOOST_SPEED", "FloatValue": 1.5},
        {"Key": "WRONG_COLUMN", "FloatValue": 3.5},
        {"Key": "NAME", "StringValue": "驾校"},
        {"Key": "LIST", "IntArray": [1, 3, 8]},
        {"Key": "EMPTY_LIST"}])";
    EXPECT_EQ(Config().GetIntGameConfig("MAX_LEAFLET_CNT", 7), 0);  // present: the row's value, even 0
    EXPECT_EQ(Config().GetIntGameConfig("ABSENT", 7), 7);
    EXPECT_FLOAT_EQ(Config().GetFloatGameConfig("BOOST_SPEED", 9.0f), 1.5f);
    // The row exists but has no IntValue, so the answer is 0: neither the fallback 7 nor a 3 cut
    // from the 3.5.
    EXPECT_EQ(Config().GetIntGameConfig("WRONG_COLUMN", 7), 0);
    EXPECT_EQ(Config().GetStringGameConfig("NAME", "x"), "驾校");
    EXPECT_EQ(Config().GetStringGameConfig("ABSENT", "x"), "x");
    ASSERT_NE(Config().GetGameConfigIntArray("LIST"), nullptr);
    EXPECT_EQ(*Config().GetGameConfigIntArray("LIST"), (std::vector<int32_t>{1, 3, 8}));
    EXPECT_EQ(Config().GetGameConfigIntArray("ABSENT"), nullptr);
    // A row without the array gives an empty array, while an absent key gives null, so callers can
    // tell the two apart.
    ASSERT_NE(Config().GetGameConfigFloatArray("EMPTY_LIST"), nullptr);
    EXPECT_TRUE(Config().GetGameConfigFloatArray("EMPTY_LIST")->empty());
    EXPECT_EQ(Config().GetGameConfigStringArray("ABSENT"), nullptr);
    EXPECT_EQ(LoadsOf("GameConfig"), 1u);
}

TEST(ConfigManagerTextTest, SubjectNames) {
    // Only 1 to 4 have names of their own; the numbers on either side, 0 and 5, and a negative one
    // share the X name.
    const std::vector<std::pair<int32_t, std::string>> cases = {{1, "科目一"}, {2, "科目二"}, {3, "科目三"},
                                                                {4, "科目四"}, {0, "科目X"},  {5, "科目X"},
                                                                {-1, "科目X"}};
    for (const auto& [subject, name] : cases)
        EXPECT_EQ(ConfigManager::ConvertSubjectName(subject), name) << subject;
}

// With bit 4 the trigger is 1000: 999 stays plain and 1000 becomes "1k". Below the trigger the
// number is written in full with commas, so 99999 with bit 6 (trigger 100000) gives "99,999". A
// bit of -1 turns off both units and commas.
TEST(ConfigManagerTextTest, FormatNumberTriggersAtTenToTheBitMinusOne) {
    ConfigManager& config = ConfigManager::Instance();
    EXPECT_EQ(config.FormatNumber(engine::Decimal(1234567), -1), "1234567");
    // Parsed from text to carry its two decimals: the last zero must survive.
    EXPECT_EQ(config.FormatNumber(*engine::Decimal::Parse("12.50"), -1), "12.50");
    EXPECT_EQ(config.FormatNumber(engine::Decimal(999), 4), "999");
    EXPECT_EQ(config.FormatNumber(engine::Decimal(1000), 4), "1k");
    // 1.235 thousand is rounded to two decimals, and 2.5 million below shows that no zeros are
    // added to fill them.
    EXPECT_EQ(config.FormatNumber(engine::Decimal(1235), 4), "1.24k");
    EXPECT_EQ(config.FormatNumber(engine::Decimal(99999), 6), "99,999");
    EXPECT_EQ(config.FormatNumber(engine::Decimal(5), 0), "5");  // trigger 1
    EXPECT_EQ(config.FormatNumber(engine::Decimal(2500000), 1), "2.5m");
    EXPECT_EQ(config.FormatNumber(engine::Decimal(2500000), 40), "2,500,000");  // a huge bit never triggers
    EXPECT_EQ(config.CurrencyUnits.size(), 16u);
    EXPECT_EQ(config.CurrencyUnits[15], "kk");
}
