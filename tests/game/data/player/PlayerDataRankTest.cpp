// The driving-school ranking: its set-up, the rivals' growth on a new day, the order and the stage's
// speed bonus, the training matches, and locking the ranking again.
#include <set>

#include "PlayerTestSupport.h"

using namespace playertest;

namespace {

// Checks the ranking through the player data singleton rather than through its parts. A test
// unlocks system 9, which builds the table, then usually puts rows with known scores in place of
// the built ones, acts through a Player() call or a restart, and reads the rows back. Start() runs
// before each test. Rows() dereferences the list, which is null until the unlock, so it may only
// be used after UnlockSystem(9, ...). Restarts go through the saved JSON, so they also show that
// the rows survive saving.
class PlayerDataRankTest : public PlayerFixture {
protected:
    void SetUp() override { Start(); }
    static PlayerProperty::RankRows& Rows() { return *Player().RankDataList(); }
    // Rivals get IDs from 2 upward in the order given, and the player is appended last with ID 1
    // whatever the score. The rows are not sorted here, so a test that looks at places must first
    // make a call that sorts them.
    static void SetScores(const std::vector<int32_t>& rivals, int32_t player) {
        PlayerProperty::RankRows rows;
        for (size_t i = 0; i < rivals.size(); ++i) {
            rows.push_back(
                std::make_shared<RankData>(RankData{"r" + std::to_string(i), int32_t(i) + 2, rivals[i]}));
        }
        rows.push_back(std::make_shared<RankData>(RankData{"rido", 1, player}));
        Info().RankList = rows;
    }
    // Starts again on the stored record with the last pause or quit at `outline` and the clock at `now`.
    void RestartAt(int64_t outline, int64_t now) {
        // The leaving time has to be in the record before it is written, and the clock has to be
        // moved before the restart, because the new start compares the two.
        Info().OutlineTimeUnix = outline;
        SetStored(PlayerSaveJson::Write(Info()));
        Advance(static_cast<double>(now - Now()));
        Restart();
    }
    // Sorted ascending and detached from the rows: comparing two results shows changed scores, not
    // a changed order, and back() is the leader.
    static std::vector<int32_t> Scores() {
        std::vector<int32_t> scores;
        for (const auto& row : Rows()) scores.push_back(row->Score);
        std::sort(scores.begin(), scores.end());
        return scores;
    }
};

}  // namespace

TEST_F(PlayerDataRankTest, UnlockingBuildsFifteenSchoolsWithTheFourteenRivalNames) {
    EXPECT_EQ(Player().RankDataList(), nullptr);
    EXPECT_FALSE(Player().DirveRankIsUnlock);
    Player().UnlockSystem(9, true);
    EXPECT_TRUE(Player().DirveRankIsUnlock);
    ASSERT_NE(Player().RankDataList(), nullptr);
    ASSERT_EQ(Rows().size(), 15u);
    std::set<std::string> names;
    std::set<int32_t> ids;
    for (const auto& row : Rows()) {
        // ID 1 is the player, so the 14 names left prove that no rival name is used twice.
        if (row->ID != 1) names.insert(row->Name);
        ids.insert(row->ID);
    }
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(ids.size(), 15u);
    const RankData* player = Player().PlayerRankData();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name, "rido");
    EXPECT_GE(player->Score, 600);
    EXPECT_LT(player->Score, 700);
    // The rows are sorted from the highest score down, so the index plus one is the place.
    const auto at = std::find_if(Rows().begin(), Rows().end(), [](const auto& r) { return r->ID == 1; });
    const auto place = at - Rows().begin() + 1;
    EXPECT_GE(place, 4);
    EXPECT_LE(place, 10);
    EXPECT_TRUE(std::is_sorted(Rows().begin(), Rows().end(),
                               [](const auto& a, const auto& b) { return a->Score > b->Score; }));
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::RankScore);
}

TEST_F(PlayerDataRankTest, RivalsGrowOnceWhenTheDateIsLaterThanTheLastLeaving) {
    Player().UnlockSystem(9, false);
    struct Case {
        int64_t outline, now;
        bool grows;
    };
    const Case cases[] = {
        {LocalUnix(2024, 7, 1, 9), LocalUnix(2024, 7, 2, 9), true},
        {LocalUnix(2024, 7, 2, 9), LocalUnix(2024, 7, 2, 22), false},  // the same day
        {LocalUnix(2024, 7, 31, 9), LocalUnix(2024, 8, 1, 9), true},   // across a month's end
        {LocalUnix(2024, 8, 20, 9), LocalUnix(2024, 9, 5, 9), true},  // a smaller day number of a later month
        {LocalUnix(2024, 12, 31, 9), LocalUnix(2025, 1, 1, 9), true},
        {LocalUnix(2025, 1, 3, 9), LocalUnix(2025, 1, 30, 9), true},  // many days later
    };
    for (const Case& c : cases) {
        // Set anew for each case, since growth from the case before is still in the record. The
        // leader is only 500 ahead of the player, too little to stop the growth.
        SetScores({1500, 1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200}, 1000);
        const std::vector<int32_t> before = Scores();
        RestartAt(c.outline, c.now);
        const std::vector<int32_t> after = Scores();
        EXPECT_EQ(after != before, c.grows) << c.outline << " -> " << c.now;
        if (c.grows) {
            EXPECT_GE(after.back(), 1500 + 810);  // the leader grows by 900 times 0.9 to 1.1
            EXPECT_LE(after.back(), 1500 + 990);
            EXPECT_EQ(Player().PlayerRankData()->Score, 1000);
        }
    }
}

TEST_F(PlayerDataRankTest, NothingGrowsWhileTheLeaderIsAThousandAhead) {
    Player().UnlockSystem(9, false);
    // The lead is exactly 1000, and that already stops the growth although the date moves on a
    // day.
    SetScores({3000, 1500, 1200, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 2000);
    RestartAt(LocalUnix(2024, 7, 1), LocalUnix(2024, 7, 2));
    EXPECT_EQ(Rows().front()->Score, 3000);
    // Cuts the lead to 999. The change is made in the live row, which RestartAt then saves, so the
    // next start sees it.
    Player().PlayerRankData()->Score = 2001;
    RestartAt(LocalUnix(2024, 7, 2), LocalUnix(2024, 7, 3));
    EXPECT_GT(Rows().front()->Score, 3000);
}

TEST_F(PlayerDataRankTest, ThePlayersPlaceSetsTheStageAndItsSpeedBonus) {
    Player().UnlockSystem(9, false);
    struct Case {
        int32_t playerScore;  // rivals at 1400, 1300, ... 100
        int32_t place;
        float bonus;  // stages [1, 3, 8, 15] with bonuses [0.3, 0.2, 0.1, 0.05]
    };
    // The stage numbers are the last place of each stage: place 3 still gets 0.2, while place 5
    // falls in the stage ending at 8 and gets 0.1.
    const Case cases[] = {{1450, 1, 0.3f}, {1250, 3, 0.2f}, {1050, 5, 0.1f}, {50, 15, 0.05f}};
    for (const Case& c : cases) {
        // One point short, because the update below adds it back: 1249 + 1 = 1250, behind 1400 and
        // 1300, is place 3.
        SetScores({1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100},
                  c.playerScore - 1);
        Player().UpdateMyDriveRankScore(1, true);  // re-sorts
        EXPECT_EQ(Rows()[static_cast<size_t>(c.place - 1)]->ID, 1) << c.playerScore;
        EXPECT_FLOAT_EQ(Player().GetRankAddSpeed(), c.bonus) << c.playerScore;
    }
    // One success for each of the four cases; replacing the rows leaves the counters alone.
    EXPECT_EQ(Info().RankInfo->SuccessCount, 4);
}

// Replaces the whole GameConfig table before Start(), so that the game starts with four stages but
// a single bonus.
class ShortSpeedTableTest : public PlayerFixture {
protected:
    void SetUp() override {
        tables["GameConfig"] = R"([{"Key": "DRIVESCHOOLRANK_COUNT", "IntValue": 3},
                                   {"Key": "DRIVERANK_STAGE", "IntArray": [1, 3, 8, 15]},
                                   {"Key": "DRIVESCHOOLRANK_ADDSPEED", "FloatArray": [0.3]}])";
        Start();
    }
};

TEST_F(ShortSpeedTableTest, ASpeedTableShorterThanTheStagesGivesNoBonus) {
    PlayerData& player = PlayerData::Instance();
    player.UnlockSystem(9, false);
    PlayerProperty::RankRows rows;
    for (int32_t i = 0; i < 14; ++i)
        rows.push_back(std::make_shared<RankData>(RankData{"r", i + 2, 1000 + i}));
    rows.push_back(std::make_shared<RankData>(RankData{"rido", 1, 10}));
    player.Info()->RankList = rows;
    // 10 + 1 = 11 is below every rival (1000 to 1013).
    player.UpdateMyDriveRankScore(1, false);  // last place: stage 3, beyond the one bonus
    EXPECT_FLOAT_EQ(player.GetRankAddSpeed(), 0.0f);
    EXPECT_EQ(player.Info()->RankInfo->FailedCount, 1);
    // The local vector shares its row objects with the player's list, so this changes the real
    // score. Its own order is untouched by the sorting, which keeps the player at the back.
    rows.back()->Score = 5000;
    // A lost match re-sorts too: the player is now first, in the one stage that has a bonus.
    player.UpdateMyDriveRankScore(1, false);
    EXPECT_FLOAT_EQ(player.GetRankAddSpeed(), 0.3f);
}

TEST_F(PlayerDataRankTest, MatchScoresMoveThePlayerAndCountForTheTasks) {
    Player().UnlockSystem(9, false);
    SetScores({1400, 1300, 1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}, 650);
    // 650 + 700 = 1350, between 1400 and 1300, hence index 1 below.
    Player().UpdateMyDriveRankScore(700, true);
    EXPECT_EQ(Player().PlayerRankData()->Score, 1350);
    EXPECT_EQ(Rows()[1]->ID, 1);
    EXPECT_EQ(Info().RankInfo->SuccessCount, 1);
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::RankScore);
}

TEST_F(PlayerDataRankTest, SpendingMatchesStartsTheCountdownAndPushesTheStamp) {
    ASSERT_EQ(Info().RankInfo->TrainCount, 3);
    Player().SetTrainCount(-1);
    EXPECT_EQ(Info().RankInfo->TrainCount, 2);
    EXPECT_FLOAT_EQ(Player().CurrentTrainTime(), 600.0f);
    // The stamp is the moment all matches are back, not just the next one.
    EXPECT_EQ(Info().RankInfo->TrainCountRecoverTime, kStartUnix + 600);
    Step(30 * 10);
    Player().SetTrainCount(-1);
    EXPECT_NEAR(Player().CurrentTrainTime(), 590.0f, 0.1f);  // the running countdown goes on
    // Each match spent moves the stamp by a whole 600 s period, even though the countdown has
    // already run for 10 s.
    EXPECT_EQ(Info().RankInfo->TrainCountRecoverTime, kStartUnix + 1200);

    Player().SetTrainCount(3);  // an advertisement's matches over the maximum
    // 1 + 3 would be 4; the count is cut to 3.
    EXPECT_EQ(Info().RankInfo->TrainCount, 3);
    EXPECT_FLOAT_EQ(Player().CurrentTrainTime(), 0.0f);
    EXPECT_EQ(Info().RankInfo->TrainCountRecoverTime, Now());
}

TEST_F(PlayerDataRankTest, LockingTheRankingTurnsItsBonusOffAndKeepsTheTable) {
    Player().UnlockSystem(9, true);
    Player().PlayerRankData()->Score = 5000;
    // Adds nothing to the score; the call is made to sort the rows after the direct write.
    Player().UpdateMyDriveRankScore(0, true);
    // Created after the unlock, so only the event of the locking is recorded.
    EventRecorder events({PEvent::SystemUnlocked});
    Player().LockSystem(9, true);
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(Param<int32_t>(events.entries[0], 0), 9);
    EXPECT_FALSE(Player().DirveRankIsUnlock);
    EXPECT_EQ(Player().PlayerRankData()->Score, 5000);
    // With boosting off, a speed of exactly 1 shows that no ranking bonus is left in it.
    Runtime().IsBoosting = false;
    Runtime().Update();
    EXPECT_FLOAT_EQ(Runtime().GameSpeed, 1.0f);

    Player().UnlockSystem(9, true);
    EXPECT_TRUE(Player().DirveRankIsUnlock);
    EXPECT_EQ(Rows().front()->ID, 1);
    // A freshly built table would give the player a score from 600 to 699, so 5000 proves the old
    // one was kept.
    EXPECT_EQ(Rows().front()->Score, 5000);
}
