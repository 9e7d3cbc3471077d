// Coins (double profit, the whole-coin ceiling), popularity, props, the reception income and its limit,
// and the task counts they feed.
#include "PlayerTestSupport.h"

using namespace playertest;

namespace {

// SetUp replaces the starting coins with a balance of 10, so the sums in these tests count from 10
// unless a test sets its own balance.
class PlayerDataMoneyTest : public PlayerFixture {
protected:
    void SetUp() override {
        Start();
        Info().Coin = 10;
    }
    // Writes the expiry into the record and runs one frame, because the profit multiplier used by
    // ChangedCoin is brought up to date in the tick, not when the field is written.
    void StartDoubleProfit(int64_t seconds) {
        Info().DoubleProfitExpireTime = Now() + seconds;
        Step(1);
    }
    // Needs at least one check to have been made, as back() on an empty list is undefined.
    static const TaskMgr::Check& LastCheck() { return TaskMgr::Instance().Checks().back(); }
};

}  // namespace

// The second argument asks for doubling. 10 + 2 x 25 = 60, then - 25 = 35 because spending is not
// doubled, then + 25 = 60 because the flag is false.
TEST_F(PlayerDataMoneyTest, DoubleProfitDoublesGainsAskedForItOnly) {
    StartDoubleProfit(100);
    // The multiplier is kept in hundredths, so 200 means twice.
    ASSERT_EQ(Runtime().ProfitTimes_x100, 200);
    Player().ChangedCoin(25, true, false);
    EXPECT_EQ(Info().Coin, engine::Decimal(60));
    Player().ChangedCoin(-25, true, false);
    EXPECT_EQ(Info().Coin, engine::Decimal(35));
    Player().ChangedCoin(25, false, false);
    EXPECT_EQ(Info().Coin, engine::Decimal(60));

    // Goes to the expiry and lets a frame notice it: the remaining time reads 0, and the same call
    // now adds 25, from 60 to 85.
    Advance(100);
    Step(1);
    EXPECT_EQ(Runtime().DoubleProfitRemainTime, 0);
    Player().ChangedCoin(25, true, false);
    EXPECT_EQ(Info().Coin, engine::Decimal(85));
}

TEST_F(PlayerDataMoneyTest, TheBalanceIsRaisedToTheNextWholeCoinAfterEveryChange) {
    struct Case {
        int64_t balance;
        const char* change;
        int64_t expected;
    };
    // The sum is rounded up, not to the nearest: 10.4 becomes 11, 9.6 becomes 10 and 12.000001
    // becomes 13. Below zero, up means towards zero: -0.5 becomes 0 and -10.5 becomes -10.
    const Case cases[] = {
        {10, "0.4", 11}, {10, "-0.4", 10}, {10, "-10.5", 0}, {-10, "-0.5", -10}, {10, "2.000001", 13}};
    for (const Case& c : cases) {
        Info().Coin = c.balance;
        // Parsed from text so that a change such as 2.000001 is an exact decimal and no binary
        // rounding can tip the ceiling.
        Player().ChangedCoin(*engine::Decimal::Parse(c.change), false, false);
        EXPECT_EQ(Info().Coin, engine::Decimal(c.expected)) << c.balance << " + " << c.change;
        EXPECT_TRUE(Info().Coin.IsInteger());
    }
}

TEST_F(PlayerDataMoneyTest, CoinChangesCountSpendingAndGainsAndAnnounceWhenAsked) {
    EventRecorder events({PEvent::CoinChanged, PEvent::DoGuideTaksEvent});
    const int64_t checks = TaskMgr::Instance().CheckCount();
    // A change of zero ends early: no event, even though one is asked for, and no task check.
    Player().ChangedCoin(0, true, true);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(TaskMgr::Instance().CheckCount(), checks);

    StartDoubleProfit(50);
    // Spending is counted as CostCoin and gains as AddCoin; the sign of the change picks the task
    // type.
    Player().ChangedCoin(-7, true, true);
    EXPECT_EQ(LastCheck().type, TaskType::CostCoin);
    Player().ChangedCoin(30, true, true);
    EXPECT_EQ(LastCheck().type, TaskType::AddCoin);
    // The tasks are counted before the coins are announced, so a screen that answers CoinChanged
    // already sees the guide task's new count.
    EXPECT_EQ(events.Events(), (std::vector<PEvent>{PEvent::DoGuideTaksEvent, PEvent::CoinChanged,
                                                    PEvent::DoGuideTaksEvent, PEvent::CoinChanged}));
    // The guide task 1001 follows AddCoin: it counts the gain after the double profit, 60.
    EXPECT_EQ(Info().GuideTaskInfo->CurrentCount, engine::Decimal(60));
    Player().ChangedCoin(5, true, false);
    EXPECT_EQ(events.Count(PEvent::CoinChanged), 2u);
}

TEST_F(PlayerDataMoneyTest, PopularityChangesCountSignedAmounts) {
    Info().Popularity = 0;
    Player().ChangedPopularity(0, true, false);
    // Popularity has no floor at zero: 0 - 3 is kept as -3.
    Player().ChangedPopularity(-3, false, true);
    EXPECT_EQ(Info().Popularity, -3);
    const auto* totals = Player().PlayerRecordData();
    ASSERT_NE(totals, nullptr);
    // Type 2 has no running total in these tables; the check still names the type.
    EXPECT_EQ(LastCheck().type, TaskType::AddPopularity);
    EXPECT_EQ(totals->Get("2"), nullptr);
}

TEST_F(PlayerDataMoneyTest, PropsOtherThanCoinsAndPopularityHaveRecords) {
    EventRecorder events({PEvent::PropChanged, PEvent::PopularityChanged, PEvent::CoinChanged});
    // Taking from a prop that has no record creates none, but PropChanged is still raised with the
    // amount asked for.
    Player().ChangedProp(5, -3, true);
    EXPECT_EQ(Player().GetProp(5), nullptr);
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(Param<int32_t>(events.entries[0], 0), 5);
    EXPECT_EQ(Param<int64_t>(events.entries[0], 1), -3);

    // The first gain creates the record, starting from zero and not from the -3 above.
    Player().ChangedProp(5, 3, true);
    EXPECT_EQ(Player().GetPropCount(5), 3);
    EXPECT_TRUE(Player().IsPropExits(5));
    EXPECT_TRUE(Player().IsPropEnough(5, 3));
    EXPECT_FALSE(Player().IsPropEnough(5, 4));
    Player().ChangedProp(5, -10, false);
    EXPECT_EQ(Player().GetPropCount(5), -7);  // not bounded below

    const int32_t popularity = Info().Popularity;
    events.entries.clear();
    // Id 2 is passed on to popularity and id 1 to the coins. Neither raises PropChanged, and the
    // flag false keeps the popularity change silent.
    Player().ChangedProp(2, 10, false);
    EXPECT_EQ(Info().Popularity, popularity + 10);
    Player().ChangedProp(1, 4, true);
    EXPECT_EQ(Info().Coin, engine::Decimal(14));
    EXPECT_EQ(events.Events(), std::vector<PEvent>{PEvent::CoinChanged});
    // GetPropCount answers for coins and popularity from their own fields, whereas IsPropEnough
    // looks for a record and so says no even to a need of 0.
    EXPECT_EQ(Player().GetPropCount(1), 14);
    EXPECT_EQ(Player().GetPropCount(2), popularity + 10);
    EXPECT_FALSE(Player().IsPropEnough(1, 0));  // coins and popularity have no record
}

TEST_F(PlayerDataMoneyTest, CollectingTheIncomeEmptiesItAndIsNotDoubledAgain) {
    StartDoubleProfit(600);
    Info().SustainableIncome = 120;
    EventRecorder events({PEvent::CoinChanged, PEvent::SustainableIncomeValueChanged});
    // The income is multiplied by the 2 passed in: 10 + 2 x 120 = 250. Were the running double
    // profit applied as well, the balance would be 490.
    Player().GetSustainableIncome(2, true);
    EXPECT_EQ(Info().Coin, engine::Decimal(250));
    EXPECT_EQ(Info().SustainableIncome, 0);
    EXPECT_EQ(events.Events(),
              (std::vector<PEvent>{PEvent::CoinChanged, PEvent::SustainableIncomeValueChanged}));
}

// The parameters are the kind (1 for the limit, 2 for the income per minute), the old amount and
// the new one. The difference is added: 5000, then 8000 - 5000 = 3000, which makes 8000 in total
// and not 13000.
TEST_F(PlayerDataMoneyTest, IncomeRewardsReplaceTheirContribution) {
    const int64_t limit = Info().SustainableIncomeLimit;
    const int64_t perMinute = Info().MinIncome;
    // An ornament's first level [1, 5000], then its next level [1, 8000], as the purchase screen raises it.
    PEventSystem::Instance().BroadcastEvent(PEvent::SustainableIncomeDataChanged, this, {1, 0, 5000});
    EXPECT_EQ(Info().SustainableIncomeLimit, limit + 5000);
    PEventSystem::Instance().BroadcastEvent(PEvent::SustainableIncomeDataChanged, this, {1, 5000, 8000});
    EXPECT_EQ(Info().SustainableIncomeLimit, limit + 8000);
    PEventSystem::Instance().BroadcastEvent(PEvent::SustainableIncomeDataChanged, this, {2, 0, 7});
    EXPECT_EQ(Info().MinIncome, perMinute + 7);
    PEventSystem::Instance().BroadcastEvent(PEvent::SustainableIncomeDataChanged, this, {2, 7});  // too few
    EXPECT_EQ(Info().MinIncome, perMinute + 7);
}
