// Reading table text into records: field binding by exact name, the table-name rule, and how faulty
// files are reported while the game goes on with an empty table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/config/CarCfg.h"
#include "data/config/ConfigManager.h"
#include "data/config/DataManager.h"
#include "data/config/GuideCfg.h"
#include "data/config/UnlockConditionCfg.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "support/TempFolder.h"

namespace {

struct Messages {
    Messages() {
        id = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType type) {
            (type == engine::LogType::Error ? errors : warnings).push_back(m);
        });
    }
    ~Messages() { engine::Log::RemoveListener(id); }
    std::vector<std::string> errors, warnings;
    int id = 0;
};

}  // namespace

TEST(DataManagerTest, RowsBindByExactFieldNameAndKeepDefaultsOfAbsentKeys) {
    Messages log;
    const auto rows = DataManager::CfgJson2Data<CarCfg>(
        R"([{"ID": 1001, "Brand": "风行", "PopDropPro": 1, "Reward": [1, 50], "price": 9, "Unknown": {"a": 1}},
            {"ID": 1002, "Price": 9007199254740993}])",
        "Cfg/Car");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 1001);
    EXPECT_EQ(rows[0].Brand, "风行");
    EXPECT_FLOAT_EQ(rows[0].PopDropPro, 1.0f);  // an integer is taken for a float field
    EXPECT_EQ(rows[0].Reward, (std::vector<int32_t>{1, 50}));
    EXPECT_EQ(rows[0].Price, 0);  // "price" is not "Price"
    EXPECT_TRUE(rows[0].Gossips.empty());
    EXPECT_EQ(rows[1].Price, 9007199254740993);  // 64-bit fields keep every digit
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST(DataManagerTest, EmptyTextGivesNoRowsWithoutMessage) {
    Messages log;
    EXPECT_TRUE(DataManager::CfgJson2Data<CarCfg>("", "Cfg/Car").empty());
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST(DataManagerTest, MalformedOrNonArrayTextIsOneErrorNamingTheTable) {
    for (const char* text : {R"([{"ID": 1,}])", R"({"ID": 1})", "42"}) {
        Messages log;
        EXPECT_TRUE(DataManager::CfgJson2Data<CarCfg>(text, "Cfg/Car").empty()) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find("Cfg/Car"), std::string::npos) << log.errors[0];
    }
}

TEST(DataManagerTest, BadRowsAndValuesAreReportedAndTheRestIsRead) {
    Messages log;
    const auto rows = DataManager::CfgJson2Data<CarCfg>(
        R"([7, {"ID": "1003", "Brand": "A", "Price": 2.5}, {"ID": 1004}])", "Cfg/Car");
    ASSERT_EQ(rows.size(), 2u);  // the number is skipped
    EXPECT_EQ(rows[0].ID, 0);    // wrong-typed values keep their defaults ...
    EXPECT_EQ(rows[0].Price, 0);
    EXPECT_EQ(rows[0].Brand, "A");  // ... and the row's other fields are read
    EXPECT_EQ(rows[1].ID, 1004);
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_NE(log.warnings[0].find("Cfg/Car[0]"), std::string::npos) << log.warnings[0];
    EXPECT_NE(log.warnings[1].find("Cfg/Car[1].ID"), std::string::npos) << log.warnings[1];
    EXPECT_NE(log.warnings[2].find("Cfg/Car[1].Price"), std::string::npos) << log.warnings[2];
}

TEST(DataManagerTest, TableNameIsTheClassNameWithoutCfg) {
    EXPECT_EQ(ConfigManager::TableNameOf("CarLifeCfg"), "CarLife");
    EXPECT_EQ(ConfigManager::TableNameOf("UnlockConditionCfg"), "UnlockCondition");
    EXPECT_EQ(ConfigManager::TableNameOf("CfgCfgCfg"), "");
    EXPECT_EQ(ConfigManager::TableNameOf("CCfgfg"), "Cfg");  // one pass, as written
}

TEST(DataManagerTest, LoadCfgReadsTheTableNamedAfterTheRecordThroughTheLoader) {
    std::vector<std::string> asked;
    DataManager::CustomLoader = [&](const std::string& name) {
        asked.push_back(name);
        return std::string(R"([{"ID": 4, "StoreLevel": 3}])");
    };
    const auto rows = ConfigManager::LoadCfg<UnlockConditionCfg>();
    const auto named = ConfigManager::LoadCfg<GuideCfg>("Special");
    DataManager::CustomLoader = nullptr;
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].StoreLevel, 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"UnlockCondition", "Special"}));
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ((*named)[0].GuideID, 0);  // the GuideCfg row of that text has no GuideID key
}

TEST(DataManagerTest, LoadCfgJsonReadsTheTextAssetUnderCfgAndEmptyWhenMissing) {
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets / "Cfg");
    testsupport::WriteAllText(assets / "Cfg/Car.json", R"([{"ID": 1001}])");
    engine::Engine engine{engine::EngineOptions{.assetsDir = assets.str(), .dataDir = assets.str()}};
    EXPECT_EQ(DataManager::LoadCfgJson("Car"), R"([{"ID": 1001}])");
    EXPECT_EQ(DataManager::LoadCfgJson("Student"), "");
    const auto rows = ConfigManager::LoadCfg<CarCfg>();
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].ID, 1001);
}

// Whether a table may be trusted to say what no longer exists: only a text found, a JSON array, and
// every row an object read without a fault.
TEST(DataManagerTest, LoadCfgTellsWhetherTheTableLoadedWhole) {
    struct Case {
        const char* what;
        const char* text;  // nullptr: the loader has no such table
        bool whole;
    };
    const Case cases[] = {
        {"rows", R"([{"ID": 1001}, {"ID": 1002, "Unknown": 5}])", true},
        {"no rows", "[]", true},
        {"missing", nullptr, false},
        {"empty text", "", false},
        {"malformed", R"([{"ID": 1001},)", false},
        {"number out of range", R"([{"ID": 1001, "Price": 1e400}])", false},
        {"not an array", R"({"ID": 1001})", false},
        {"a row that is not an object", R"([{"ID": 1001}, 7])", false},
        {"a value of the wrong type", R"([{"ID": "1001"}])", false},
        {"rows again", R"([{"ID": 1001}])", true},  // the last load counts
    };
    Messages log;
    for (const Case& c : cases) {
        DataManager::CustomLoader = [&c](const std::string&) { return std::string(c.text ? c.text : ""); };
        ConfigManager::LoadCfg<CarCfg>();
        EXPECT_EQ(ConfigManager::IsTableWhole<CarCfg>(), c.whole) << c.what;
    }
    DataManager::CustomLoader = nullptr;
    EXPECT_FALSE(DataManager::IsTableWhole("NeverLoaded"));
}
