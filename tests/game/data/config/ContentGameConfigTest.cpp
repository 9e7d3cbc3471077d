// The content check, the tuning values: every key the game reads is present and fills only its own
// column, and the values keep the game working (positive divisors, ordered ranges, long enough lists).
#include <gtest/gtest.h>

#include <string>

#include "ContentCheckSupport.h"

using contentcheck::ContentTest;

namespace {

// Checks the GameConfig table from two sides: the raw JSON rows against the key list of GameConst,
// and the values that the GameConst accessors return against limits on sign, length and order. The
// raw rows are needed only for the first test, which counts the fields of a row. The last test
// goes further and follows the first guide task to its ornament, then has ConfigManager judge the
// ornament's conditions for a made-up new school. That player state is set for the length of the
// two condition checks and cleared again.
class ContentGameConfigTest : public ContentTest {};

// The result serves as the JSON field name in a lookup as well as in messages, so the strings must
// match the table's columns exactly. A new enumerator needs a case here, or its keys would be
// looked up under an empty name.
const char* ColumnName(GameConfigColumn column) {
    switch (column) {
        case GameConfigColumn::IntValue:
            return "IntValue";
        case GameConfigColumn::FloatValue:
            return "FloatValue";
        case GameConfigColumn::StringValue:
            return "StringValue";
        case GameConfigColumn::IntArray:
            return "IntArray";
        case GameConfigColumn::FloatArray:
            return "FloatArray";
        case GameConfigColumn::StringArray:
            return "StringArray";
    }
    return "";
}

// A school on its first start: the starting popularity, store level 1, nothing bought yet.
class NewSchool : public IConditionPlayerState {
public:
    // No ornament is owned, so any condition that asks for one is unmet, whatever the type and
    // level.
    bool IsReachOrnamentLevel(const std::string&, int32_t) const override { return false; }
    int32_t Popularity() const override { return GameConst::BORN_BASE_POPULARITY(); }
    int32_t StoreLevel() const override { return 1; }
    // Only the two first-run cars count as unlocked. The ids are compared as text here, not as
    // numbers.
    bool CarIsUnlock(const std::string& id) const override { return id == "1001" || id == "1002"; }
    // Prop 1 reports the starting coins, the same amount the price is compared with below. Other
    // props count as 0.
    int64_t GetPropCount(int32_t prop) const override { return prop == 1 ? GameConst::BORN_BASE_COIN() : 0; }
};

// Works for integer and float lists. The size is asserted before the two elements are read; a
// failed ASSERT leaves only this helper, so the caller goes on with its next range. Equal ends are
// allowed: 5, 5 passes.
template <class T>
void ExpectRange(const std::vector<T>& range, const char* key) {
    ASSERT_EQ(range.size(), 2u) << key;
    EXPECT_LE(range[0], range[1]) << key;
}

}  // namespace

TEST_F(ContentGameConfigTest, EveryKeyIsPresentInItsOwnColumnOnly) {
    std::map<std::string, engine::Json> rows;
    for (const engine::Json& row : RawTable("GameConfig")) rows[row.value("Key", "")] = row;
    std::set<std::string> known;
    for (const GameConst::Key& key : GameConst::Keys()) {
        known.insert(std::string(key.key));
        auto it = rows.find(std::string(key.key));
        // Must stop here on a missing key, because the next lines dereference the iterator.
        ASSERT_NE(it, rows.end()) << "missing key " << key.key;
        // Two fields are the key and one value. A row with Key, IntValue and FloatValue has three
        // and fails, even if the right column is among them.
        EXPECT_EQ(it->second.size(), 2u) << key.key << ": fill only " << ColumnName(key.column);
        EXPECT_TRUE(it->second.contains(ColumnName(key.column)))
            << key.key << ": fill " << ColumnName(key.column);
    }
    // The opposite direction: the loop above finds keys missing from the table, this one finds
    // rows that GameConst does not list.
    for (const auto& [key, row] : rows)
        EXPECT_TRUE(known.count(key)) << "key " << key << " is read by nobody";
}

TEST_F(ContentGameConfigTest, CountsAndTimesThatDivideOrLimitArePositive) {
    EXPECT_GT(GameConst::LEAFLET_RECOVER_TIME(), 0);
    EXPECT_GT(GameConst::DRIVESCHOOLRANK_CD(), 0.0f);
    EXPECT_GT(GameConst::STUDENT_ANGRY_TIME(), 0.0f);
    EXPECT_GT(GameConst::DIALOG_CD_TIME(), 0);
    EXPECT_GT(GameConst::DIALOG_EFFECT_TIME(), 0);
    EXPECT_GT(GameConst::DROP_POINT_COIN_OBJ_LIMIT(), 0);
    EXPECT_GT(GameConst::MAX_LEAFLET_CNT(), 0);
    EXPECT_GT(GameConst::MAX_BOOST_TIME(), 0.0f);
    EXPECT_GT(GameConst::QA_TIME(), 0);
    EXPECT_GT(GameConst::NEW_STD_ENTER_TIME(), 0.0f);
    EXPECT_GT(GameConst::MAX_QUEUE_STD_CNT(), 0);
    EXPECT_GT(GameConst::SUB1_MAX_PEOPLE(), 0);
    EXPECT_GT(GameConst::DRIVESCHOOLRANK_COUNT(), 0);
    EXPECT_GE(GameConst::EXAM_TRIGGER_CNT(), 8) << "the grades need 8, 6 and 4 passes";
    // Equality is allowed and means that no answer may be wrong. A pass mark of 6 in a quiz of 5
    // questions could not be reached.
    EXPECT_LE(GameConst::QA_PASS_COUNT(), GameConst::QA_QUESTION_COUNT());
    // Both ends are valid: 0 means the event does not happen, 1 that it is certain.
    for (float chance : {GameConst::STUDENT_NOT_SUIT_PROP(), GameConst::ACCIDENT_TRIGGER_PROP(),
                         GameConst::WOODEN_MAN_AI_DEAD_PROP()}) {
        EXPECT_TRUE(chance >= 0.0f && chance <= 1.0f) << chance;
    }
}

TEST_F(ContentGameConfigTest, ListsHaveTheLengthsAndOrderTheirUsersNeed) {
    ExpectRange(GameConst::OUTSIDESTUDENT_SPEED(), "OUTSIDESTUDENT_SPEED");
    ExpectRange(GameConst::ANGEL_CD_TIME(), "ANGEL_CD_TIME");
    ExpectRange(GameConst::ANGEL_EFFECT_TIME(), "ANGEL_EFFECT_TIME");
    ExpectRange(GameConst::ANGEL_BOUNDS_LIMITS(), "ANGEL_BOUNDS_LIMITS");
    ExpectRange(GameConst::MAGNETOKING_CD_TIME(), "MAGNETOKING_CD_TIME");
    ExpectRange(GameConst::MAGNETOKING_EFFECT_TIME(), "MAGNETOKING_EFFECT_TIME");
    ExpectRange(GameConst::WOODEN_MAN_ROUND_OFFSET_TIME(), "WOODEN_MAN_ROUND_OFFSET_TIME");
    ExpectRange(GameConst::WOODEN_MAN_FACE_OFFSET_TIME(), "WOODEN_MAN_FACE_OFFSET_TIME");
    ExpectRange(GameConst::WOODEN_MAN_AI_ACC_RANGE(), "WOODEN_MAN_AI_ACC_RANGE");
    ExpectRange(GameConst::EXAM_RESULT_COIN_LIMITS(), "EXAM_RESULT_COIN_LIMITS");
    ExpectRange(GameConst::DROP_PIE_BOUNDS_LIMIT(), "DROP_PIE_BOUNDS_LIMIT");
    // These two are stricter than ExpectRange: 3, 3 would pass there, but with an exclusive upper
    // end it contains no value at all.
    for (const auto* range :
         {&GameConst::START_SEND_LEARNING_STD(), &GameConst::START_SEND_COMPLETED_STD()}) {
        ASSERT_EQ(range->size(), 2u);
        EXPECT_LT((*range)[0], (*range)[1]) << "the upper end is exclusive";
    }
    const std::vector<int32_t>& stages = GameConst::DRIVERANK_STAGE();
    // An empty list would pass the sort check, but back() below needs an element.
    ASSERT_FALSE(stages.empty());
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end()));
    EXPECT_GE(stages.back(), 15) << "the ranking has 15 places";
    // At least one entry per stage; a longer list is accepted, a shorter one would leave the last
    // stages without a value.
    EXPECT_GE(GameConst::DRIVESCHOOLRANK_ADDSPEED().size(), stages.size());
    EXPECT_FALSE(GameConst::ACCIDENT_TIMES().empty());
    EXPECT_EQ(GameConst::ACCIDENT_TIMES().size(), GameConst::ACCIDENT_EFFECTS().size());
    EXPECT_EQ(GameConst::EXAM_RESULT_BOUNDS_TIMES().size(), 4u) << "one factor per grade";
    EXPECT_GE(GameConst::BLACKMAN_DIALOG_CONTENT().size(), 4u);
}

// A new school can buy what the first guide task asks for with its starting coins.
TEST_F(ContentGameConfigTest, TheFirstGuidedPurchaseIsAffordableAtOnce) {
    const GuideTaskCfg* first = Config().GetGuideTaskCfg(1001);
    ASSERT_NE(first, nullptr);
    // Must hold before the lookup below, which takes the task's OrnamentID as the thing to buy.
    ASSERT_EQ(first->TaskType, 6) << "the first task asks for an ornament";
    const OrnamentCfg* ornament = Config().GetOrnamentCfg(first->OrnamentID);
    ASSERT_NE(ornament, nullptr);
    EXPECT_LE(ornament->Price, GameConst::BORN_BASE_COIN());
    const NewSchool school;
    // ConfigManager gets the address of a local object, so it has to be cleared before the test
    // returns. Keep to EXPECT between here and the reset: a failed ASSERT would return early and
    // leave the pointer behind.
    Config().SetConditionPlayerState(&school);
    EXPECT_TRUE(Config().IsReachCondition(ornament->UnlockCondition)) << "not offered to a new school";
    EXPECT_TRUE(Config().IsReachCondition(ornament->BuyCondition));
    Config().SetConditionPlayerState(nullptr);
}
