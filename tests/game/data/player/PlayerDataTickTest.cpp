// The offline catch-up at start and on resume, the per-frame tick, and the recovery of leaflets and
// of the repairman's charges, at start and while the game runs.
#include <vector>

#include "PlayerTestSupport.h"

using namespace playertest;

namespace {

class PlayerDataTickTest : public PlayerFixture {
protected:
    // Starts on a stored record made by `edit` (a loaded save, not a first run).
    template <class Edit>
    void StartWith(Edit edit) {
        PlayerProperty p;
        p.StoreLevel = 1;
        p.UnixTimeOfBirth = kStartUnix - 86400;
        p.BoostTime = 60.0f;
        edit(p);
        SetStored(PlayerSaveJson::Write(p));
        Start();
    }
    static StaffProperty RepairMan(int32_t count, int64_t recoverAt, int32_t level = 0) {
        StaffProperty s;
        s.Type = 102;
        s.Level = level;
        s.RepairCount = count;
        s.RepairManRecoverTime = recoverAt;
        return s;
    }
    template <class Edit>
    void StartWithRepairMan(StaffProperty repairman, Edit edit) {
        StartWith([&](PlayerProperty& p) {
            p.StaffMap.emplace();
            p.StaffMap->insert_or_assign("102", std::make_shared<StaffProperty>(repairman));
            edit(p);
        });
    }
};

}  // namespace

TEST_F(PlayerDataTickTest, IncomeWaitingOfflineGrowsByWholeMinutesUpToTheLimit) {
    struct Case {
        int64_t income, limit, perMinute, away, expected;
    };
    // Default ornaments add 600 to the limit and 20 to the per-minute income at every start.
    const Case cases[] = {
        {200'000, 249'400, 980, 59 * 60 + 59, 250'000},  // +59 000, then lowered to the limit
        {1'000, 9'400, 980, 59, 1'000},                  // less than a minute: nothing
        {1'000, 9'400, 980, 61, 2'000},
        {1'000, 9'400, 980, -3'600, 1'000},  // a clock that went back: no time away
    };
    for (const Case& c : cases) {
        StartWith([&](PlayerProperty& p) {
            p.SustainableIncome = c.income;
            p.SustainableIncomeLimit = c.limit;
            p.MinIncome = c.perMinute;
            p.OutlineTimeUnix = kStartUnix - c.away;
        });
        EXPECT_EQ(Info().SustainableIncome, c.expected) << "away " << c.away;
        PlayerData::Instance().Dispose();
    }
}

TEST_F(PlayerDataTickTest, NothingWaitsBeforeTheFirstPauseOrQuit) {
    StartWith([](PlayerProperty& p) {
        p.SustainableIncome = 500;
        p.SustainableIncomeLimit = 1'000;
        p.BoostTime = 10.0f;
    });
    EXPECT_EQ(Info().SustainableIncome, 0);
    EXPECT_FLOAT_EQ(Info().BoostTime, 10.0f);
}

TEST_F(PlayerDataTickTest, BoostRefillsOneThirtiethPerThirtySecondsAway) {
    struct Case {
        float boost;
        int64_t away;
        float expected;
    };
    const Case cases[] = {{0.0f, 300, 20.0f}, {50.0f, 300, 60.0f}, {0.0f, 15 * 60, 60.0f}, {0.0f, 45, 3.0f}};
    for (const Case& c : cases) {
        StartWith([&](PlayerProperty& p) {
            p.BoostTime = c.boost;
            p.OutlineTimeUnix = kStartUnix - c.away;
        });
        EXPECT_FLOAT_EQ(Info().BoostTime, c.expected) << c.boost << " + " << c.away << " s";
        PlayerData::Instance().Dispose();
    }
}

TEST_F(PlayerDataTickTest, TrainingMatchesComeBackOfflineAndTheirCountdownIsPhased) {
    StartWith([](PlayerProperty& p) {
        p.OutlineTimeUnix = kStartUnix - 1'300;  // two periods of 600 s
        p.RankInfo = std::make_shared<RankProperty>(RankProperty{0, 0, 0, kStartUnix + 1'450});
    });
    EXPECT_EQ(Info().RankInfo->TrainCount, 2);
    EXPECT_FLOAT_EQ(Player().CurrentTrainTime(), 250.0f);  // 1450 mod 600

    EventRecorder events({PEvent::TrainCountUpdate});
    Step(30 * 250 + 2);
    EXPECT_EQ(Info().RankInfo->TrainCount, 3);
    EXPECT_EQ(events.Count(PEvent::TrainCountUpdate), 1u);
    EXPECT_FLOAT_EQ(Player().CurrentTrainTime(), 0.0f);  // full: no countdown
}

TEST_F(PlayerDataTickTest, AMatchSpentInTheSecondOfTheLastSaveIsAWholePeriodAwayAfterARestart) {
    StartWith([](PlayerProperty& p) {
        p.OutlineTimeUnix = kStartUnix;
        p.RankInfo = std::make_shared<RankProperty>(RankProperty{0, 0, 2, kStartUnix + 600});
    });
    EXPECT_FLOAT_EQ(Player().CurrentTrainTime(), 600.0f);
    Step(30);
    EXPECT_EQ(Info().RankInfo->TrainCount, 2) << "not given back at once";

    // Two spent: the deadline of being full again is two whole periods ahead.
    Info().OutlineTimeUnix = Now();
    Info().RankInfo->TrainCount = 1;
    Info().RankInfo->TrainCountRecoverTime = Now() + 1200;
    SetStored(PlayerSaveJson::Write(Info()));
    Restart();
    EXPECT_FLOAT_EQ(Player().CurrentTrainTime(), 600.0f);
    Step(30);
    EXPECT_EQ(Info().RankInfo->TrainCount, 1);
}

TEST_F(PlayerDataTickTest, LeafletsRecoverAtStartFromTheirFullTime) {
    struct Case {
        int32_t own;
        int64_t fullIn;  // LeafletsTime - now
        int32_t expectOwn;
        float expectCountdown;
        bool expectFull;
    };
    const Case cases[] = {
        {3, 250, 5, 10.0f, false},   // q = 4: 10 - 3 - 4 - 1 = 2 more
        {3, -5, 10, -1.0f, true},    // the time has passed: full
        {12, 500, 12, -1.0f, true},  // above the maximum stays so
        {3, 240, 6, 60.0f, false},   // an exact multiple: the unit due now arrives, the next in a full period
        {8, 120, 8, 60.0f, false},   // an exact multiple the count already matches: no free leaflet
        {9, 0, 10, -1.0f, true},     // due this very second
        {8, 630, 8, 30.0f, false},  // a schedule further off than the missing two (clock set back): none lost
        {0, 59, 9, 59.0f, false},   // a count below the schedule catches up
    };
    for (const Case& c : cases) {
        StartWith([&](PlayerProperty& p) {
            p.OwnLeaflets = c.own;
            p.LeafletsTime = kStartUnix + c.fullIn;
        });
        EXPECT_EQ(Info().OwnLeaflets, c.expectOwn) << c.own << ", full in " << c.fullIn;
        EXPECT_FLOAT_EQ(Player().RecoverTime(), c.expectCountdown) << c.own << ", full in " << c.fullIn;
        if (c.expectFull) {
            EXPECT_EQ(Info().LeafletsTime, 0);
        }
        PlayerData::Instance().Dispose();
    }
}

TEST_F(PlayerDataTickTest, LeafletCountdownRunsWhileTheGameRuns) {
    StartWith([](PlayerProperty& p) {
        p.OwnLeaflets = 8;
        p.LeafletsTime = kStartUnix + 90;  // one in 30 s, the next 60 s later
    });
    ASSERT_FLOAT_EQ(Player().RecoverTime(), 30.0f);
    EventRecorder events({PEvent::NewLeaflets});
    Step(30 * 30 + 2);
    EXPECT_EQ(Info().OwnLeaflets, 9);
    EXPECT_EQ(events.Count(PEvent::NewLeaflets), 1u);
    EXPECT_NEAR(Player().RecoverTime(), 60.0f, 0.1f);
    Step(30 * 60 + 2);
    EXPECT_EQ(Info().OwnLeaflets, 10);
    EXPECT_FLOAT_EQ(Player().RecoverTime(), -1.0f);
    Step(30 * 120);
    EXPECT_EQ(Info().OwnLeaflets, 10);
    EXPECT_EQ(events.Count(PEvent::NewLeaflets), 2u);
}

TEST_F(PlayerDataTickTest, RefillOverTheMaximumStopsTheCountdownUntilASpendingGoesBelowIt) {
    StartWith([](PlayerProperty& p) {
        p.OwnLeaflets = 5;
        p.LeafletsTime = kStartUnix + 320;
    });
    ASSERT_GT(Player().RecoverTime(), 0.0f);
    Player().SetLeafletsCount(15);
    EXPECT_EQ(Info().OwnLeaflets, 20);
    Step(1);
    EXPECT_FLOAT_EQ(Player().RecoverTime(), -1.0f);
    for (int i = 0; i < 10; ++i) {
        Player().SetLeafletsTime();
        Player().SetLeafletsCount(-1);
    }
    EXPECT_EQ(Info().OwnLeaflets, 10);
    EXPECT_FLOAT_EQ(Player().RecoverTime(), -1.0f);
    Player().SetLeafletsTime();
    Player().SetLeafletsCount(-1);
    EXPECT_FLOAT_EQ(Player().RecoverTime(), 60.0f);
}

TEST_F(PlayerDataTickTest, SpendingFromAFullStockIsStillMissingAfterARestart) {
    StartWith([](PlayerProperty&) {});
    ASSERT_EQ(Info().OwnLeaflets, 10);
    Player().SetLeafletsTime();
    Player().SetLeafletsCount(-1);
    EXPECT_EQ(Info().LeafletsTime, kStartUnix + 60);
    Advance(20);
    engine_.NotifyQuit();
    Restart();
    EXPECT_EQ(Info().OwnLeaflets, 9);
    EXPECT_FLOAT_EQ(Player().RecoverTime(), 40.0f);
}

TEST_F(PlayerDataTickTest, SpendingWhileOneRecoversStampsTheTimeOfBeingFullAgain) {
    StartWith([](PlayerProperty& p) {
        p.OwnLeaflets = 7;
        p.LeafletsTime = kStartUnix + 3 * 60 - 25;  // the next one in 35 s
    });
    ASSERT_FLOAT_EQ(Player().RecoverTime(), 35.0f);
    Player().SetLeafletsTime();
    Player().SetLeafletsCount(-1);
    EXPECT_EQ(Info().LeafletsTime, kStartUnix + 35 + 3 * 60);
    engine_.NotifyQuit();
    Restart();
    EXPECT_EQ(Info().OwnLeaflets, 6);
    EXPECT_FLOAT_EQ(Player().RecoverTime(), 35.0f);
}

TEST_F(PlayerDataTickTest, ReceptionIncomeStepsEveryMinuteUpToTheLimit) {
    StartWith([](PlayerProperty& p) {
        p.SustainableIncome = 0;
        p.SustainableIncomeLimit = 100 - 600;  // 100 with the desk's 600
        p.MinIncome = 40 - 20;                 // 40 with the house's 20
    });
    EventRecorder events({PEvent::SustainableIncomeValueChanged, PEvent::TrainCountUpdate});
    Step(30 * 60 + 2);
    EXPECT_EQ(Info().SustainableIncome, 40);
    Step(30 * 120 + 4);
    EXPECT_EQ(Info().SustainableIncome, 100);
    EXPECT_EQ(events.Count(PEvent::SustainableIncomeValueChanged), 3u);
    Step(30 * 60);
    EXPECT_EQ(events.Count(PEvent::SustainableIncomeValueChanged), 3u);  // at the limit: no change, no event

    Player().RefreshIncomeLimit(1, 600, 530);  // the limit falls to 30 below what waits
    EXPECT_EQ(Info().SustainableIncome, 100);
    Step(30 * 60);
    EXPECT_EQ(Info().SustainableIncome, 30);
}

TEST_F(PlayerDataTickTest, RepairChargesRecoverAtStartFromTheirFullTime) {
    struct Case {
        int32_t count;
        int64_t fullIn;
        int32_t expectCount;
        float expectCountdown;
    };
    const Case cases[] = {
        {0, 700, 0, 100.0f},   // 3 - 1 - 2 = 0, the next in 100 s
        {1, -1, 3, -1.0f},     // the time has passed: full
        {3, 900, 3, -1.0f},    // already full: untouched
        {0, 600, 1, 300.0f},   // an exact multiple: the charge due now arrives
        {2, 600, 2, 300.0f},   // an exact multiple the count is above: none taken away
        {1, 0, 3, -1.0f},      // due this very second
        {0, 3100, 0, 100.0f},  // a schedule further off than the missing three (clock set back): none lost
        {1, 299, 2, 299.0f},   // a count below the schedule catches up
    };
    for (const Case& c : cases) {
        StartWithRepairMan(RepairMan(c.count, kStartUnix + c.fullIn), [](PlayerProperty&) {});
        EXPECT_EQ(Player().GetRepairCount(), c.expectCount) << c.count << ", full in " << c.fullIn;
        EXPECT_FLOAT_EQ(Player().RepairTime(), c.expectCountdown) << c.fullIn;
        PlayerData::Instance().Dispose();
    }
}

TEST_F(PlayerDataTickTest, RepairChargeSpentAndRecoveredWhileTheGameRuns) {
    StartWithRepairMan(RepairMan(3, 0), [](PlayerProperty&) {});
    EventRecorder events({PEvent::RepairCountUpdate});
    Player().SetRepairCount(-1);
    EXPECT_EQ(Player().GetRepairCount(), 2);
    EXPECT_FLOAT_EQ(Player().RepairTime(), 300.0f);
    // No countdown ran before the spending: full again one whole period later.
    EXPECT_EQ(Player().GetStaffProperty(102)->RepairManRecoverTime, kStartUnix + 300);
    Step(30 * 300 + 2);
    EXPECT_EQ(Player().GetRepairCount(), 3);
    EXPECT_EQ(events.Count(PEvent::RepairCountUpdate), 1u);
    EXPECT_FLOAT_EQ(Player().RepairTime(), -1.0f);
}

// What a run spent (and partly recovered) is what the next start finds: spends in a row, a spending
// while a charge recovers, restarts within the same second or later, and a clock set back meanwhile.
struct SpendCase {
    const char* what;
    std::vector<double> playBeforeSpend;  // seconds played before each spending (frames run)
    double awayBeforeRestart;             // seconds between the quit and the restart (negative: clock back)
    int32_t expectCount;
    float expectCountdown;
    int64_t expectFullIn;  // saved moment of being full again, from the restart's now (0: full)
};

const SpendCase kRepairSpends[] = {
    {"one spending, restart at once", {0}, 0, 2, 300.0f, 300},
    {"two in a row", {0, 0}, 0, 1, 300.0f, 600},
    {"three in a row", {0, 0, 0}, 0, 0, 300.0f, 900},
    {"the second while the first recovers", {0, 100.5}, 0, 1, 200.0f, 500},
    {"the second after the first came back", {0, 300.5}, 0, 2, 300.0f, 300},
    {"two, then away for 450 s", {0, 0}, 450, 2, 150.0f, 150},
    {"two, then away long enough for both", {0, 0}, 600, 3, -1.0f, 0},
    {"two, then the clock set back an hour", {0, 0}, -3600, 1, 300.0f, 4200},
};

const SpendCase kLeafletSpends[] = {
    {"one spending, restart at once", {0}, 0, 9, 60.0f, 60},
    {"two in a row", {0, 0}, 0, 8, 60.0f, 120},
    {"the second while the first recovers", {0, 20.5}, 0, 8, 40.0f, 100},
    {"two, then away for 90 s", {0, 0}, 90, 9, 30.0f, 30},
    {"two, then the clock set back an hour", {0, 0}, -3600, 8, 60.0f, 3720},
};

TEST_F(PlayerDataTickTest, RepairChargesSpentInARunAreWhatTheNextStartFinds) {
    Advance(4000);  // so that setting the clock back an hour stays after the launch
    for (const SpendCase& c : kRepairSpends) {
        SCOPED_TRACE(c.what);
        StartWithRepairMan(RepairMan(3, 0), [](PlayerProperty&) {});
        for (double play : c.playBeforeSpend) {
            Step(static_cast<int>(play * 30));
            Player().SetRepairCount(-1);
        }
        engine_.NotifyQuit();
        Advance(c.awayBeforeRestart);
        Restart();
        EXPECT_EQ(Player().GetRepairCount(), c.expectCount);
        EXPECT_FLOAT_EQ(Player().RepairTime(), c.expectCountdown);
        const int64_t fullAt = Player().GetStaffProperty(102)->RepairManRecoverTime;
        EXPECT_EQ(fullAt == 0 ? 0 : fullAt - Now(), c.expectFullIn);
        PlayerData::Instance().Dispose();
        Advance(-c.awayBeforeRestart);
    }
}

TEST_F(PlayerDataTickTest, LeafletsSpentInARunAreWhatTheNextStartFinds) {
    Advance(4000);  // so that setting the clock back an hour stays after the launch
    for (const SpendCase& c : kLeafletSpends) {
        SCOPED_TRACE(c.what);
        StartWith([](PlayerProperty&) {});
        for (double play : c.playBeforeSpend) {
            Step(static_cast<int>(play * 30));
            Player().SetLeafletsTime();
            Player().SetLeafletsCount(-1);
        }
        engine_.NotifyQuit();
        Advance(c.awayBeforeRestart);
        Restart();
        EXPECT_EQ(Info().OwnLeaflets, c.expectCount);
        EXPECT_FLOAT_EQ(Player().RecoverTime(), c.expectCountdown);
        EXPECT_EQ(Info().LeafletsTime == 0 ? 0 : Info().LeafletsTime - Now(), c.expectFullIn);
        PlayerData::Instance().Dispose();
        Advance(-c.awayBeforeRestart);
    }
}

TEST_F(PlayerDataTickTest, RepairmanLevelUpChangesTheMaximumAndThePeriod) {
    StartWithRepairMan(RepairMan(3, 0), [](PlayerProperty&) {});
    Player().LevelUpStaff(102, true);  // level 1: 4 charges, 200 s each
    Step(1);
    Player().SetRepairCount(0);
    EXPECT_FLOAT_EQ(Player().RepairTime(), 200.0f);
    Step(30 * 200 + 2);
    EXPECT_EQ(Player().GetRepairCount(), 4);
}

TEST_F(PlayerDataTickTest, WithoutARepairmanRowNothingRecoversAndNothingFails) {
    tables["Staff"] = R"([{"ID": 1000, "Type": 1, "Level": 0, "IsDefaultOwn": 1}])";
    StartWithRepairMan(RepairMan(1, kStartUnix + 50), [](PlayerProperty&) {});
    EXPECT_EQ(Player().GetRepairCount(), 1);
    Player().SetRepairCount(-1);
    Step(30 * 60);
    EXPECT_EQ(Player().GetRepairCount(), 0);
    EXPECT_FLOAT_EQ(Player().RepairTime(), -1.0f);
}
