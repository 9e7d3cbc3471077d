// The start of the player data: the first-run record, the repairs of a loaded one, the unreadable save,
// the order of the registrations, and saving on pause, on quit and every 300 seconds.
#include <algorithm>

#include "PlayerTestSupport.h"
#include "framework/scene/AudioManager.h"
#include "support/LogCapture.h"

using namespace playertest;

namespace {

class PlayerDataCreateTest : public PlayerFixture {};

// A stored record as a loaded text, after the changes `edit` makes to a fresh one.
template <class Edit>
std::string StoredTextOf(Edit edit) {
    PlayerProperty p;
    p.Name = "stored";
    p.Coin = 77;
    p.StoreLevel = 2;
    p.UnixTimeOfBirth = kStartUnix - 86400;
    edit(p);
    return PlayerSaveJson::Write(p);
}

}  // namespace

TEST_F(PlayerDataCreateTest, FirstRunMakesTheStartingRecordAndStoresNothingYet) {
    Start();
    const PlayerProperty& p = Info();
    EXPECT_EQ(p.Name, "Korvalen很棒");
    EXPECT_EQ(p.Coin, engine::Decimal(300));
    EXPECT_EQ(p.StoreLevel, 1);
    EXPECT_FLOAT_EQ(p.BoostTime, 60.0f);
    EXPECT_EQ(p.OwnLeaflets, 10);
    EXPECT_EQ(p.UnixTimeOfBirth, kStartUnix);
    // Default ornaments owned and in use, with their income: limit 0 + 600, per minute 30 + 20.
    ASSERT_NE(Player().GetOrnamentProperty("desk"), nullptr);
    EXPECT_EQ(Player().GetOrnamentProperty("desk")->UsingLevel, 1);
    EXPECT_TRUE(Player().IsReachOrnamentLevel("house", 1));
    EXPECT_EQ(Player().GetOrnamentProperty("tree"), nullptr);
    EXPECT_EQ(p.SustainableIncomeLimit, 600);
    EXPECT_EQ(p.MinIncome, 50);
    EXPECT_EQ(p.SustainableIncome, 0);
    // The starting cars and the first student kind; every staff type with the default hire.
    EXPECT_EQ(Player().GetAllOwnCars(), (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(*p.StudentList, std::vector<int32_t>{1});
    EXPECT_EQ(p.StaffMap->size(), 4u);
    EXPECT_EQ(Player().GetStaffProperty(1)->Level, 1);
    EXPECT_EQ(Player().GetStaffProperty(2)->Level, 0);
    EXPECT_EQ(Player().GetStaffProperty(2)->RedState, 1);
    EXPECT_EQ(Player().OwnerStaffs().size(), 1u);
    EXPECT_EQ(p.GuideTaskInfo->TaskID, 1001);
    EXPECT_EQ(p.RankInfo->TrainCount, 3);
    EXPECT_EQ(p.AchievementData->CurrentAchId, 1);
    EXPECT_NE(Player().RuntimeInfo(), nullptr);

    Step(30);
    EXPECT_FALSE(Store().HasKey(PlayerData::PLAYER_PROPERTY_SAVE_KEY));
}

TEST_F(PlayerDataCreateTest, EventsRaisedWhileStartingNeverReachThePlayerDataItself) {
    // The starting cars' popularity (5 + 5) reaches car 1003's threshold, and car 1001 carries an
    // income reward: neither has its effect, because the handlers are registered last.
    tables["Car"] =
        R"([{"ID": 1001, "RewardPopularity": 5, "Reward": [1, 400]}, {"ID": 1002, "RewardPopularity": 5},
                        {"ID": 1003, "UnlockPopularity": 10, "IsShowTopNotice": 1}])";
    EventRecorder events({PEvent::BuyNewCar, PEvent::StudentUnlocked, PEvent::UnlockNoticeEvent,
                          PEvent::PopularityChanged, PEvent::SustainableIncomeDataChanged});
    Start();
    EXPECT_EQ(Info().Popularity, 10);
    EXPECT_EQ(Player().GetCarProperty("1003"), nullptr);
    EXPECT_EQ(Info().SustainableIncomeLimit, 600);
    EXPECT_EQ(events.Count(PEvent::BuyNewCar), 0u);
    EXPECT_EQ(events.Count(PEvent::StudentUnlocked), 0u);
    EXPECT_EQ(events.Count(PEvent::PopularityChanged), 2u);
    EXPECT_EQ(events.Count(PEvent::SustainableIncomeDataChanged), 1u);
    EXPECT_EQ(events.Count(PEvent::UnlockNoticeEvent), 1u);  // the first student kind
    EXPECT_TRUE(QueuedNotices().empty());

    // From now on the manager answers: the next popularity change makes car 1003 available.
    Player().ChangedPopularity(1, true, false);
    ASSERT_NE(Player().GetCarProperty("1003"), nullptr);
    EXPECT_EQ(Player().GetCarProperty("1003")->State, CarProperty::kAvailable);
    EXPECT_EQ(QueuedNotices(), (std::vector<Item>{Item{ItemType::Car, "1003", 0}}));
}

TEST_F(PlayerDataCreateTest, LoadedRecordIsRepairedAgainstTheTables) {
    SetStored(StoredTextOf([](PlayerProperty& p) {
        p.UnixTimeOfBirth = 0;
        p.OrnamentMap.emplace();
        auto gone = std::make_shared<OrnamentProperty>();
        gone->RootName = "fountain";
        gone->OwnLevels = std::vector<int32_t>{1};
        p.OrnamentMap->insert_or_assign("fountain", gone);
        auto tree = std::make_shared<OrnamentProperty>();
        tree->RootName = "tree";
        p.OrnamentMap->insert_or_assign("tree", tree);
        p.StaffMap.emplace();
        auto kept = std::make_shared<StaffProperty>();
        kept->Type = 7;  // a type the tables no longer have stays
        p.StaffMap->insert_or_assign("7", kept);
        p.EnableSound = false;
    }));
    Start();
    const PlayerProperty& p = Info();
    EXPECT_EQ(p.Name, "stored");
    EXPECT_EQ(p.Coin, engine::Decimal(77));
    EXPECT_EQ(p.UnixTimeOfBirth, kStartUnix);
    EXPECT_FALSE(p.OrnamentMap->contains("fountain"));
    EXPECT_TRUE(p.OrnamentMap->contains("tree"));
    EXPECT_TRUE(
        Player().IsReachOrnamentLevel("desk", 1));  // default-owned types missing from it: granted again
    EXPECT_EQ(Player().GetOrnamentProperty("desk")->UsingLevel, 1);
    EXPECT_EQ(p.SustainableIncomeLimit, 600);
    ASSERT_TRUE(p.StaffMap->contains("7"));
    EXPECT_EQ(p.StaffMap->size(), 5u);
    EXPECT_EQ(p.RankInfo->TrainCount, 3);
    EXPECT_EQ(p.AchievementData->CurrentAchId, 1);
    EXPECT_EQ(p.GuideTaskInfo->TaskID, 1001);
    EXPECT_TRUE(p.CarMap.has_value());
    EXPECT_TRUE(Player().GetAllOwnCars().empty());  // not a first run: no starting cars
    EXPECT_FALSE(AudioManager::Instance()->EnableSound());
    EXPECT_TRUE(AudioManager::Instance()->EnableBGM());
}

namespace {
// An ornament table that did not load whole: absent, empty, or damaged in a way that loses rows.
struct BrokenTable {
    const char* name;
    const char* text;  // nullptr: the table is not there at all
};

class BrokenOrnamentTableTest : public PlayerFixture, public ::testing::WithParamInterface<BrokenTable> {};

std::shared_ptr<OrnamentProperty> OwnedOrnament(const std::string& type, std::vector<int32_t> levels) {
    auto state = std::make_shared<OrnamentProperty>();
    state->RootName = type;
    state->UsingLevel = levels.back();
    state->OwnLevels = std::move(levels);
    return state;
}
}  // namespace

TEST_P(BrokenOrnamentTableTest, KeepsEverySavedOrnamentAndStoresThemUnchanged) {
    SetStored(StoredTextOf([](PlayerProperty& p) {
        p.OrnamentMap.emplace();
        p.OrnamentMap->insert_or_assign("desk", OwnedOrnament("desk", {1, 2}));
        p.OrnamentMap->insert_or_assign("fountain", OwnedOrnament("fountain", {1}));
    }));
    if (GetParam().text) {
        tables["Ornament"] = GetParam().text;
    } else {
        tables.erase("Ornament");
    }
    testsupport::LogCapture log;
    Start();
    const auto kept = std::count_if(log.warnings.begin(), log.warnings.end(), [](const std::string& w) {
        return w.find("saved ornaments are kept") != std::string::npos;
    });
    EXPECT_EQ(kept, 1);

    engine_.NotifyQuit();
    const PlayerProperty saved = StoredRecord();
    ASSERT_TRUE(saved.OrnamentMap.has_value());
    ASSERT_TRUE(saved.OrnamentMap->contains("fountain"));
    ASSERT_TRUE(saved.OrnamentMap->contains("desk"));
    EXPECT_EQ((*saved.OrnamentMap->Get("desk"))->OwnLevels, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ((*saved.OrnamentMap->Get("desk"))->UsingLevel, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenOrnamentTableTest,
    ::testing::Values(
        BrokenTable{"Missing", nullptr}, BrokenTable{"Empty", ""},
        BrokenTable{"Truncated", R"([{"ID": "desk_1", "Root)"},
        BrokenTable{"NotAnArray", R"({"ID": "desk_1", "RootName": "desk", "Level": 1})"},
        BrokenTable{"RowNotAnObject", R"([{"ID": "desk_1", "RootName": "desk", "Level": 1}, "fountain_1"])"},
        BrokenTable{
            "ValueOfTheWrongType",
            R"([{"ID": "desk_1", "RootName": "desk", "Level": 1}, {"ID": "fountain_1", "RootName": 7}])"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataCreateTest, UnreadableSaveIsKeptAsideAndTheGameStartsAFreshRecord) {
    const std::string damaged = StoredTextOf([](PlayerProperty&) {}).substr(0, 40);
    SetStored(damaged);
    testsupport::LogCapture log;
    Start();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("com.vorbe.sim.unreadable"), std::string::npos) << log.errors[0];
    EXPECT_EQ(log.errors[0].find('\n'), std::string::npos) << "one line: " << log.errors[0];
    EXPECT_EQ(Info().Name, "Korvalen很棒");
    EXPECT_EQ(Player().GetAllOwnCars().size(), 2u);  // a full first run
    EXPECT_EQ(Store().GetString(PlayerData::PLAYER_PROPERTY_BACKUP_KEY), damaged);

    // The next save writes the fresh record and keeps the damaged text in the same file.
    engine_.NotifyPause(true);
    engine::SettingsStore reread(Store().folder());
    EXPECT_EQ(reread.GetString(PlayerData::PLAYER_PROPERTY_BACKUP_KEY), damaged);
    PlayerProperty saved;
    std::string error;
    EXPECT_TRUE(PlayerSaveJson::Read(reread.GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY), saved, error))
        << error;
    EXPECT_EQ(saved.Name, "Korvalen很棒");
}

TEST_F(PlayerDataCreateTest, WrongTypesAreUnreadableToo) {
    SetStored(R"({"Name": "x", "Coin": {"much": 1}})");
    testsupport::LogCapture log;
    Start();
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(Info().Coin, engine::Decimal(300));
    EXPECT_EQ(Store().GetString(PlayerData::PLAYER_PROPERTY_BACKUP_KEY),
              R"({"Name": "x", "Coin": {"much": 1}})");
}

TEST_F(PlayerDataCreateTest, PauseAndQuitStoreTheRecordWithTheTimeOfLeaving) {
    Start();
    Advance(42);
    engine_.NotifyPause(true);
    EXPECT_EQ(StoredRecord().OutlineTimeUnix, kStartUnix + 42);
    EXPECT_EQ(Info().OutlineTimeUnix, kStartUnix + 42);

    Player().ChangedCoin(5, false, false);
    Advance(8);
    engine_.NotifyQuit();
    const PlayerProperty saved = StoredRecord();
    EXPECT_EQ(saved.OutlineTimeUnix, kStartUnix + 50);
    EXPECT_EQ(saved.Coin, engine::Decimal(305));
    // Written to storage at once, not only to the store in memory.
    engine::SettingsStore reread(Store().folder());
    EXPECT_EQ(reread.GetString(PlayerData::PLAYER_PROPERTY_SAVE_KEY), Stored());
}

TEST_F(PlayerDataCreateTest, ResumeCatchesUpWithoutReadingTheSaveAgain) {
    Start();
    engine_.NotifyPause(true);
    const std::string stored = Stored();
    Info().FinishStartCG = true;  // a screen writing the record while the game is away
    Info().BoostTime = 0.0f;
    SetStored("{}");
    Advance(300);
    engine_.NotifyPause(false);
    EXPECT_TRUE(Info().FinishStartCG);
    EXPECT_FLOAT_EQ(Info().BoostTime, 20.0f);  // a third of the maximum for 300 s away
    EXPECT_EQ(Stored(), "{}");
}

TEST_F(PlayerDataCreateTest, TimedSaveEveryThreeHundredSecondsOfPlay) {
    Start();
    Step(8990);  // 299.67 s
    EXPECT_FALSE(Store().HasKey(PlayerData::PLAYER_PROPERTY_SAVE_KEY));
    Step(20);
    ASSERT_TRUE(Store().HasKey(PlayerData::PLAYER_PROPERTY_SAVE_KEY));
    engine::SettingsStore reread(Store().folder());
    EXPECT_TRUE(reread.HasKey(PlayerData::PLAYER_PROPERTY_SAVE_KEY));

    // The next one comes 300 s after the first, the excess carried over.
    SetStored("");
    Step(8970);
    EXPECT_EQ(Stored(), "");
    Step(40);
    EXPECT_NE(Stored(), "");
}

TEST_F(PlayerDataCreateTest, CreateRunsOncePerRun) {
    Start();
    const RuntimeProperty* runtime = Player().RuntimeInfo();
    Player().ChangedCoin(1000, false, false);
    Player().Create();
    EXPECT_EQ(Info().Coin, engine::Decimal(1300));
    EXPECT_EQ(Player().RuntimeInfo(), runtime);
}

TEST_F(PlayerDataCreateTest, ARestartReadsBackWhatTheLastRunStored) {
    Start();
    Player().ChangedCoin(engine::Decimal(12.4), false, false);
    Player().AddGraduatesStudents({1, 1});
    Info().ShowCalendarDate = "2024/6/15";
    engine_.NotifyQuit();
    Restart();
    EXPECT_EQ(Info().Coin, engine::Decimal(313));
    EXPECT_EQ(Info().GraduatesStudents, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(*Info().ShowCalendarDate, "2024/6/15");
    EXPECT_EQ(Player().GetAllOwnCars().size(), 2u);
    EXPECT_EQ(Info().StaffMap->size(), 4u);
}
