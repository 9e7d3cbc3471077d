// The content check, loading: every shipped table reads through ConfigManager without a message, has
// rows, and names only fields its record has.
#include <gtest/gtest.h>

#include <string>

#include "ContentCheckSupport.h"
#include "engine/serial/Fields.h"

using contentcheck::ContentTest;

namespace {

// The two tests here take different routes to the tables: one runs Create by hand and listens for
// messages, the other compares the raw JSON rows with the fields of the matching record type.
class ContentLoadTest : public ContentTest {
protected:
    void SetUp() override {}  // Create runs inside the test, under the log listener

    // Compares one way: a key with no matching field fails, while a field that no row gives is not
    // reported, so a table may leave columns out. T and the table name must belong together, since
    // nothing here ties them to each other.
    template <class T>
    void ExpectOnlyKnownKeys(const std::string& table) {
        std::set<std::string> fields;
        engine::ForEachField<T>([&](const auto& field) { fields.insert(std::string(field.name)); });
        const engine::Json rows = RawTable(table);
        // ASSERT returns from this helper alone, so the calling test still goes on to the next
        // table. The loop below indexes rows by number and needs an array.
        ASSERT_TRUE(rows.is_array()) << table;
        EXPECT_FALSE(rows.empty()) << table << " has no rows";
        for (size_t i = 0; i < rows.size(); ++i) {
            for (const auto& [key, value] : rows[i].items()) {
                EXPECT_TRUE(fields.count(key)) << "Cfg/" << table << "[" << i << "]: unknown key " << key;
            }
        }
    }
};

// Listens from construction to destruction, so it covers the scope it is declared in. The listener
// holds this object's address, so the object must stay where it was built and must not be copied.
struct Messages {
    Messages() {
        // The members are initialised before this body runs, although they are declared below it,
        // so the id stored here is not reset to 0.
        id = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType type) {
            // Plain log lines are let through; a message of another type is kept and fails the
            // test.
            if (type != engine::LogType::Log) lines.push_back(m);
        });
    }
    ~Messages() { engine::Log::RemoveListener(id); }
    std::vector<std::string> lines;
    int id = 0;
};

}  // namespace

TEST_F(ContentLoadTest, EveryTableLoadsWithoutAMessage) {
    // Declared before Create, because a message logged before the listener exists would be missed.
    Messages log;
    Config().Create();
    EXPECT_FALSE(Config().GetOrnamentTypeList().empty());
    EXPECT_FALSE(Config().StaffCfgMap().empty());
    EXPECT_FALSE(Config().GetAllTheatreIdList().empty());
    EXPECT_FALSE(Config().GuideDataMap().empty());
    // This table is probed through a lookup instead of a map: a row found for store level 1 and
    // band 0 shows that it has content.
    EXPECT_NE(Config().GetBlackManRewardCfg(1, 0), nullptr);
    EXPECT_FALSE(Config().CarLifeCfgMap().empty());
    EXPECT_FALSE(Config().CarCfgMap().empty());
    EXPECT_FALSE(Config().UnlockConditionMap().empty());
    EXPECT_FALSE(Config().GuideTaskMap().empty());
    EXPECT_FALSE(Config().StudentCfgMap().empty());
    EXPECT_FALSE(Config().StoreCfgMap().empty());
    EXPECT_FALSE(Config().GameConfigCfgMap().empty());
    EXPECT_FALSE(Config().DialogCfgMap().empty());
    EXPECT_FALSE(Config().SystemCfgMap().empty());
    EXPECT_FALSE(Config().ExamGameCfgMap().empty());
    EXPECT_FALSE(Config().QuestionCfgMap().empty());
    EXPECT_FALSE(Config().ObstaclesGameMap().empty());
    EXPECT_FALSE(Config().PropCfgMap().empty());
    EXPECT_FALSE(Config().SignInCfgMap().empty());
    EXPECT_FALSE(Config().AchievementCfgMap().empty());
    EXPECT_FALSE(Config().TurntableCfgMap().empty());
    // Checked after the getters, so messages logged by them count too. Comparing with an empty
    // list makes a failure print the messages themselves.
    EXPECT_EQ(log.lines, std::vector<std::string>{});
    EXPECT_TRUE(ConfigManager::IsTableWhole<OrnamentCfg>());  // so the save's unknown types may be dropped
}

TEST_F(ContentLoadTest, RowsNameOnlyFieldsOfTheirRecord) {
    ExpectOnlyKnownKeys<OrnamentCfg>("Ornament");
    ExpectOnlyKnownKeys<StaffCfg>("Staff");
    ExpectOnlyKnownKeys<TheatreCfg>("Theatre");
    ExpectOnlyKnownKeys<GuideCfg>("Guide");
    ExpectOnlyKnownKeys<BlackManRewardCfg>("BlackManReward");
    ExpectOnlyKnownKeys<CarLifeCfg>("CarLife");
    ExpectOnlyKnownKeys<CarCfg>("Car");
    ExpectOnlyKnownKeys<UnlockConditionCfg>("UnlockCondition");
    ExpectOnlyKnownKeys<GuideTaskCfg>("GuideTask");
    ExpectOnlyKnownKeys<StudentCfg>("Student");
    ExpectOnlyKnownKeys<StoreCfg>("Store");
    ExpectOnlyKnownKeys<GameConfigCfg>("GameConfig");
    ExpectOnlyKnownKeys<DialogCfg>("Dialog");
    ExpectOnlyKnownKeys<SystemCfg>("System");
    ExpectOnlyKnownKeys<ExamGameCfg>("ExamGame");
    ExpectOnlyKnownKeys<QuestionCfg>("Question");
    ExpectOnlyKnownKeys<ObstaclesGameCfg>("ObstaclesGame");
    ExpectOnlyKnownKeys<PropCfg>("Prop");
    ExpectOnlyKnownKeys<SignInCfg>("SignIn");
    ExpectOnlyKnownKeys<AchievementCfg>("Achievement");
    ExpectOnlyKnownKeys<TurntableCfg>("Turntable");
}
