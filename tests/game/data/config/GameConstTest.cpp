// The tuning values: each read from its own key and column at the first use, the built-in values, and
// the shared list of rival school names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/DataManager.h"
#include "data/config/DriveRankConst.h"
#include "data/config/GameConst.h"
#include "data/config/SystemConst.h"

// One test: the values are read once per process and stay (ctest runs each test in its own process).
TEST(GameConstTest, ValuesComeFromTheirKeyAndColumnAtFirstUse) {
    int reads = 0;
    DataManager::CustomLoader = [&](const std::string& name) {
        if (name != "GameConfig") return std::string();
        ++reads;
        return std::string(R"([
            {"Key": "MATMOT_CD", "FloatValue": 4.0},
            {"Key": "EXAM_TRIGGER_CNT", "FloatValue": 10.0},
            {"Key": "MAX_LEAFLET_CNT", "IntValue": 12},
            {"Key": "BOOST_SPEED", "FloatValue": 1.5},
            {"Key": "AccidentTimes", "IntArray": [30, 60]},
            {"Key": "OutsideStudentMaxCount", "IntValue": 5},
            {"Key": "BLACKMAN_DIALOG_CONTENT", "StringArray": ["你好", "成交"]}])");
    };
    EXPECT_EQ(reads, 0);
    EXPECT_FLOAT_EQ(GameConst::MATMOT_CD(), 0.0f);  // read from "MarmotCD" only
    EXPECT_EQ(GameConst::EXAM_TRIGGER_CNT(), 0);    // an int key read from IntValue only
    EXPECT_EQ(GameConst::MAX_LEAFLET_CNT(), 12);
    EXPECT_FLOAT_EQ(GameConst::BOOST_SPEED(), 1.5f);
    EXPECT_EQ(GameConst::ACCIDENT_TIMES(), (std::vector<int32_t>{30, 60}));
    EXPECT_EQ(GameConst::OUTSIDESTUDENT_MAXCOUNT(), 5);
    EXPECT_EQ(GameConst::BLACKMAN_DIALOG_CONTENT(), (std::vector<std::string>{"你好", "成交"}));
    EXPECT_TRUE(GameConst::ACCIDENT_EFFECTS().empty());  // a missing list key: no list
    EXPECT_EQ(GameConst::SUB1_MAX_PEOPLE(), 0);
    EXPECT_EQ(reads, 1);
    DataManager::CustomLoader = nullptr;
}

TEST(GameConstTest, BuiltInValuesAndKeyList) {
    EXPECT_EQ(GameConst::COMMON_HUMER_COUNT, 15);
    EXPECT_EQ(GameConst::MAX_BUMBER_COUNT, 30);
    const auto keys = GameConst::Keys();
    ASSERT_EQ(keys.size(), 85u);
    EXPECT_EQ(keys.front().key, "AccidentTimes");
    EXPECT_EQ(keys.front().column, GameConfigColumn::IntArray);
    EXPECT_EQ(keys[16].key, "MarmotCD");
    EXPECT_EQ(keys.back().key, "BLACKMAN_DIALOG_CONTENT");
    EXPECT_EQ(SystemConst::GUIDE_TASK, 3);
    EXPECT_EQ(SystemConst::ORNAMENT_BATCHUSE, 16);
}

TEST(DriveRankConstTest, TakingEveryNameRefillsTheListInItsOrder) {
    std::vector<std::string>& names = DriveRankConst::PlayerNames();
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names.front(), "运通驾校");
    EXPECT_EQ(names.back(), "锦兴驾校");
    names.erase(names.begin() + 3);
    EXPECT_EQ(DriveRankConst::PlayerNames().size(), 13u);  // a partly used list is handed on unchanged
    EXPECT_EQ(DriveRankConst::PlayerNames()[3], "顺昌驾校");
    while (!names.empty()) names.pop_back();
    const std::vector<std::string>& fresh = DriveRankConst::PlayerNames();
    ASSERT_EQ(fresh.size(), 14u);
    EXPECT_EQ(fresh[3], "起凡驾校");
}
