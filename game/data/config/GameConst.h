// The game's tuning values, read once from the game-config table at their first use (all 85 keys, in
// the order below) and fixed for the run. A missing key reads 0, or an empty list.
//
//   GameConst::MAX_BOOST_TIME()     GameConst::ACCIDENT_TIMES()[0]     GameConst::COMMON_HUMER_COUNT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// X(column, field, key): the column of the table the value is read from, the field, the table key.
#define GAME_CONST_VALUES(X)                                                      \
    X(IntArray, ACCIDENT_TIMES, "AccidentTimes")                                  \
    X(StringArray, ACCIDENT_EFFECTS, "AccidentEffects")                           \
    X(FloatValue, MAX_BOOST_TIME, "MAX_BOOST_TIME")                               \
    X(IntValue, EXAM_TRIGGER_CNT, "EXAM_TRIGGER_CNT")                             \
    X(IntValue, MAX_LEAFLET_CNT, "MAX_LEAFLET_CNT")                               \
    X(IntValue, SET_OUT_WAIT_TIME, "SET_OUT_WAIT_TIME")                           \
    X(IntValue, PROFIT_X2_ADD_SECOND, "PROFIT_X2_ADD_SECOND")                     \
    X(FloatValue, TEACHER_MOVE_SPEED, "TEACHER_MOVE_SPEED")                       \
    X(FloatValue, STUDENT_MOVE_SPEED, "STUDENT_MOVE_SPEED")                       \
    X(IntValue, MAX_QUEUE_STD_CNT, "MAX_QUEUE_STD_CNT")                           \
    X(FloatValue, NEW_STD_ENTER_TIME, "NEW_STD_ENTER_TIME")                       \
    X(FloatValue, STUDENT_NOT_SUIT_PROP, "STUDENT_NOT_SUIT_PROP")                 \
    X(FloatValue, COMPLETED_SUB1_TIME, "COMPLETED_SUB1_TIME")                     \
    X(FloatValue, PAY_NEED_TIME, "PAY_NEED_TIME")                                 \
    X(FloatValue, STUDENT_ANGRY_TIME, "STUDENT_ANGRY_TIME")                       \
    X(IntValue, LEAFLET_RECOVER_TIME, "LEAFLET_RECOVER_TIME")                     \
    X(FloatValue, MATMOT_CD, "MarmotCD")                                          \
    X(IntValue, OUTSIDESTUDENT_MAXCOUNT, "OutsideStudentMaxCount")                \
    X(FloatValue, ACCIDENT_TRIGGER_PROP, "ACCIDENT_TRIGGER_PROP")                 \
    X(IntArray, ACCIDENT_DEDUCT_POPULARITY, "ACCIDENT_DEDUCT_POPULARITY")         \
    X(FloatArray, OUTSIDESTUDENT_SPEED, "OUTSIDESTUDENT_SPEED")                   \
    X(IntValue, SUSTAINABLEINCOMESHOW, "SUSTAINABLEINCOMESHOW")                   \
    X(IntValue, ACCIDENT_PROTECT_CNT, "ACCIDENT_PROTECT_CNT")                     \
    X(IntValue, OUTSIDESTUDENT_SUCCEED, "OUTSIDESTUDENT_SUCCEED")                 \
    X(FloatValue, BOOST_SPEED, "BOOST_SPEED")                                     \
    X(IntValue, EXAM_LOCK_TIME, "EXAM_LOCK_TIME")                                 \
    X(IntValue, EXAM_BASE_PASS_PROP, "EXAM_BASE_PASS_PROP")                       \
    X(FloatValue, MAIN_FINGERCD, "MAIN_FINGERCD")                                 \
    X(IntArray, START_SEND_LEARNING_STD, "START_SEND_LEARNING_STD")               \
    X(IntArray, START_SEND_COMPLETED_STD, "START_SEND_COMPLETED_STD")             \
    X(IntValue, DROP_POINT_COIN_OBJ_LIMIT, "DROP_POINT_COIN_OBJ_LIMIT")           \
    X(IntValue, DIALOG_CD_TIME, "DIALOG_CD_TIME")                                 \
    X(IntValue, DIALOG_EFFECT_TIME, "DIALOG_EFFECT_TIME")                         \
    X(IntValue, BORN_BASE_COIN, "BORN_BASE_COIN")                                 \
    X(IntValue, BORN_BASE_POPULARITY, "BORN_BASE_POPULARITY")                     \
    X(IntValue, BORN_BASE_MININCOME, "BORN_BASE_MININCOME")                       \
    X(IntValue, QA_TIME, "QA_TIME")                                               \
    X(IntValue, QA_QUESTION_COUNT, "QA_QUESTION_COUNT")                           \
    X(IntValue, QA_PASS_COUNT, "QA_PASS_COUNT")                                   \
    X(IntValue, SUB1_MAX_PEOPLE, "SUB1_MAX_PEOPLE")                               \
    X(IntValue, FREE_ADD_LEAFLETS, "FREE_ADD_LEAFLETS")                           \
    X(FloatValue, MARMOT_STANDBY_CD, "MARMOT_STANDBY_CD")                         \
    X(FloatArray, DRIVESCHOOLRANK_ADDSPEED, "DRIVESCHOOLRANK_ADDSPEED")           \
    X(FloatValue, DRIVESCHOOLRANK_CD, "DRIVESCHOOLRANK_CD")                       \
    X(IntValue, DRIVESCHOOLRANK_COUNT, "DRIVESCHOOLRANK_COUNT")                   \
    X(IntArray, DRIVERANK_STAGE, "DRIVERANK_STAGE")                               \
    X(IntValue, ANGEL_FIRST_CD_TIME, "ANGEL_FIRST_CD_TIME")                       \
    X(IntArray, ANGEL_CD_TIME, "ANGEL_CD_TIME")                                   \
    X(IntArray, ANGEL_EFFECT_TIME, "ANGEL_EFFECT_TIME")                           \
    X(IntValue, ANGEL_CLICK_MAX_COUNT, "ANGEL_CLICK_MAX_COUNT")                   \
    X(FloatArray, ANGEL_BOUNDS_LIMITS, "ANGEL_BOUNDS_LIMITS")                     \
    X(IntValue, BLACK_MAN_FIRST_TIME, "BLACK_MAN_FIRST_TIME")                     \
    X(IntValue, BLACK_MAN_CD_TIME, "BLACK_MAN_CD_TIME")                           \
    X(IntValue, BLACK_MAN_NEED_TIME, "BLACK_MAN_NEED_TIME")                       \
    X(FloatValue, BLACK_MAN_POPULARITY_RATIO, "BLACK_MAN_POPULARITY_RATIO")       \
    X(IntValue, BLACK_MAN_COIN_TIMES, "BLACK_MAN_COIN_TIMES")                     \
    X(IntValue, NOT_SUIT_STUDENT_COUNT, "NOT_SUIT_STUDENT_COUNT")                 \
    X(IntValue, MAGNETOKING_FIRST_CD_TIME, "MAGNETOKING_FIRST_CD_TIME")           \
    X(IntArray, MAGNETOKING_CD_TIME, "MAGNETOKING_CD_TIME")                       \
    X(IntArray, MAGNETOKING_EFFECT_TIME, "MAGNETOKING_EFFECT_TIME")               \
    X(IntValue, MAGNETOKING_CLICK_MAX_COUNT, "MAGNETOKING_CLICK_MAX_COUNT")       \
    X(FloatValue, MAGNETOKING_MAKE_SLOW_SPEED, "MAGNETOKING_MAKE_SLOW_SPEED")     \
    X(IntValue, WOODEN_MAN_GAME_TIME, "WOODEN_MAN_GAME_TIME")                     \
    X(FloatValue, WOODEN_MAN_BASE_ROUND_TIME, "WOODEN_MAN_BASE_ROUND_TIME")       \
    X(FloatArray, WOODEN_MAN_ROUND_OFFSET_TIME, "WOODEN_MAN_ROUND_OFFSET_TIME")   \
    X(FloatValue, WOODEN_MAN_ROUND_TIME_PROTECT, "WOODEN_MAN_ROUND_TIME_PROTECT") \
    X(FloatValue, WOODEN_MAN_BASE_FACE_TIME, "WOODEN_MAN_BASE_FACE_TIME")         \
    X(FloatArray, WOODEN_MAN_FACE_OFFSET_TIME, "WOODEN_MAN_FACE_OFFSET_TIME")     \
    X(FloatValue, WOODEN_MAN_FACE_TIME_PROTECT, "WOODEN_MAN_FACE_TIME_PROTECT")   \
    X(IntValue, WOODEN_MAN_YELLOW_LIGHT_TIME, "WOODEN_MAN_YELLOW_LIGHT_TIME")     \
    X(FloatValue, WOODEN_MAN_MAX_SPEED, "WOODEN_MAN_MAX_SPEED")                   \
    X(FloatValue, WOODEN_MAN_AI_ACC, "WOODEN_MAN_AI_ACC")                         \
    X(FloatArray, WOODEN_MAN_AI_ACC_RANGE, "WOODEN_MAN_AI_ACC_RANGE")             \
    X(FloatValue, WOODEN_MAN_PLAYER_ACC, "WOODEN_MAN_PLAYER_ACC")                 \
    X(FloatValue, WOODEN_MAN_AI_ACC_ANTI, "WOODEN_MAN_AI_ACC_ANTI")               \
    X(FloatValue, WOODEN_MAN_PLAYER_ACC_ANTI, "WOODEN_MAN_PLAYER_ACC_ANTI")       \
    X(FloatValue, WOODEN_MAN_AI_DEAD_PROP, "WOODEN_MAN_AI_DEAD_PROP")             \
    X(FloatArray, EXAM_RESULT_BOUNDS_TIMES, "EXAM_RESULT_BOUNDS_TIMES")           \
    X(FloatArray, EXAM_RESULT_COIN_LIMITS, "EXAM_RESULT_COIN_LIMITS")             \
    X(IntValue, DROP_PIE_FIRST_TIME, "DROP_PIE_FIRST_TIME")                       \
    X(IntValue, DROP_PIE_CD_TIME, "DROP_PIE_CD_TIME")                             \
    X(IntValue, DROP_PIE_EFFECT_TIME, "DROP_PIE_EFFECT_TIME")                     \
    X(FloatArray, DROP_PIE_BOUNDS_LIMIT, "DROP_PIE_BOUNDS_LIMIT")                 \
    X(IntValue, DROP_PIE_FREE_COUNT, "DROP_PIE_FREE_COUNT")                       \
    X(StringArray, BLACKMAN_DIALOG_CONTENT, "BLACKMAN_DIALOG_CONTENT")

// The game-config column a key fills.
enum class GameConfigColumn { IntValue, FloatValue, StringValue, IntArray, FloatArray, StringArray };

// One line of GAME_CONST_VALUES drives everything about a tuning value: it is expanded here into a
// getter and a Table field, and in GameConst.cpp into an entry of the key list and a ReadInto
// call. A getter goes through Values, which fills sTable if it is empty, and then returns a
// reference into it. The column word serves both as one of the type aliases below and as a
// GameConfigColumn member, so the two sets of names must match. StringValue has no alias here and
// no ReadInto overload, so a line using that column needs both added first.
class GameConst {
public:
    using IntValue = int32_t;
    using FloatValue = float;
    using IntArray = std::vector<int32_t>;
    using FloatArray = std::vector<float>;
    using StringArray = std::vector<std::string>;

    // Built in, not read from the table.
    static constexpr int32_t COMMON_HUMER_COUNT = 15;
    // Like the constant above, this is used without parentheses, and Reset has no effect on it.
    static constexpr int32_t MAX_BUMBER_COUNT = 30;

// The column alias becomes the return type, so the line for MAX_BOOST_TIME yields a function
// returning const float&. The reference points into sTable and is valid until Reset destroys the
// table, so code that keeps a value across a reset must copy it. The key argument goes unused
// here, but it has to be accepted because every expansion receives the same three arguments.
#define GAME_CONST_GETTER(column, field, key) \
    static const column& field() {            \
        return Values().field;                \
    }
    // The second argument of each line becomes a member function name, so it must be a unique
    // identifier. The table key is separate and may be spelled differently: ACCIDENT_TIMES reads
    // "AccidentTimes" and MATMOT_CD reads "MarmotCD". Renaming a field therefore affects only the
    // callers, while changing the quoted key changes which row is read.
    GAME_CONST_VALUES(GAME_CONST_GETTER)
#undef GAME_CONST_GETTER

    struct Key {
        // Views a string literal from the list, which lives as long as the program, so entries can
        // be copied freely and own nothing.
        std::string_view key;
        // Comes from the same word that sets the field's type, so the two cannot disagree:
        // IntArray gives GameConfigColumn::IntArray here and std::vector<int32_t> in Table.
        GameConfigColumn column;
    };
    // The keys in reading order, with their columns (for the content check and tools).
    static std::span<const Key> Keys();
    // Forgets the values read, so the next use reads the table again (the process-wide state reset).
    static void Reset();

private:
    // Holds its own copies of the values, lists included, so the getters' references do not depend
    // on how ConfigManager stores its rows. It is private because outside code is meant to reach
    // the fields through the getters, which make sure the table has been read.
    struct Table {
// The empty braces start numbers at 0 and lists empty. Lists rely on this, since a missing list
// key writes nothing to its field; numbers are overwritten in any case, with 0 when the key is
// missing.
#define GAME_CONST_FIELD(column, field, key) column field{};
        // Fields are declared in list order, the same order in which Read fills them.
        GAME_CONST_VALUES(GAME_CONST_FIELD)
#undef GAME_CONST_FIELD
    };
    // The single way from the getters to the data. The first call to any getter reads all the
    // keys, not just the one asked for, and later calls only test that sTable is filled.
    static const Table& Values();
    // Builds a complete Table and returns it without touching sTable. The ConfigManager lookups it
    // makes must not call a GameConst getter themselves: sTable is still empty at that point, so
    // Values would start another Read inside this one.
    static Table Read();
    // Empty means not read yet, which keeps that state distinct from a table whose values all came
    // out as 0. Being inline, it is one object shared by every source file that includes this
    // header, so a single Reset clears it for all of them.
    static inline std::optional<Table> sTable;
};
