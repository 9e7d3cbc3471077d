// The marmot on the real scene and tables (WorkTime 30 at level 1, MarmotCD 1 s, MARMOT_STANDBY_CD
// 5 s; its burrowing clips last 0.6 s each): hired, it works at once and empties the drop points one
// at a time as the player's tap would, pausing between visits; resting, its standby figure idles and
// shouts while the drops wait for its next work period.
#include "../SchoolFixture.h"

#include "data/config/GameConst.h"
#include "framework/app/App.h"
#include "simulation/staff/Marmot.h"
#include "simulation/staff/MarmotRestState.h"
#include "simulation/staff/MarmotWorkState.h"

using namespace simtest;

namespace {

constexpr float kClip = 0.6f;  // groundhog_start and groundhog_end

class MarmotTest : public SchoolFixture {
protected:
    void SetUp() override {
        Boot();
        QuietSchool();
    }
    // No student pays and no car sets out while a test runs, so the only drops are the test's own.
    void QuietSchool() {
        ui_.timeOutSetOuts = false;
        const auto students = School().ActiveStudentList();
        for (const auto& ref : students)
            if (Student* s = ref.Get()) {
                School().DestoyStudent(s);
                s->sceneObject()->SetActive(false);
            }
        for (int32_t no = 1; no <= static_cast<int32_t>(Ctrl().DropPoints().size()); ++no)
            while (!Point(no)->DropCoinObjList().empty() || !Point(no)->DropPopularityObjList().empty())
                Point(no)->TakeDropItem();
    }
    Marmot* Hire() {
        Player().LevelUpStaff(101, true);
        auto* marmot = engine::ComponentCast<Marmot>(School().CenterStaffMap().begin()->second.Get());
        EXPECT_NE(marmot, nullptr);
        return marmot;
    }
    static DropPoint* Point(int32_t no) { return Ctrl().GetDropPoint(no); }
    static bool Holds(int32_t no) {
        return !Point(no)->DropCoinObjList().empty() || !Point(no)->DropPopularityObjList().empty();
    }
    // Seconds stepped until point `no` is empty.
    float SecondsUntilEmpty(int32_t no, float limit) {
        int frames = 0;
        while (Holds(no) && frames < static_cast<int>(limit * 30.0f)) {
            Step(1);
            ++frames;
        }
        return Holds(no) ? -1.0f : static_cast<float>(frames) * kFrame;
    }
    static void RestFor(Marmot* marmot, int64_t seconds) {
        marmot->Data()->RestTime = App::Instance()->NowUnixTime() + seconds;
    }
};

TEST_F(MarmotTest, AHiredMarmotWorksAtOnceAndWaitsWhileNothingLies) {
    Marmot* marmot = Hire();
    ASSERT_NE(marmot, nullptr);
    ASSERT_NE(marmot->MarmotGO(), nullptr);  // the collecting figure is taken at birth, out of sight
    Step(2);
    EXPECT_EQ(marmot->StateType(), EStateType::STAFF_WORK);
    EXPECT_EQ(marmot->WorkState()->MarmotObj(), marmot->MarmotGO());
    StepSeconds(3.0f);
    EXPECT_FALSE(marmot->WorkState()->IsTake());
    EXPECT_TRUE(marmot->WorkState()->HasTake().empty());
    EXPECT_EQ(marmot->MarmotGO()->transform().localPosition(), Marmot::FIGURE_PARKING);
    EXPECT_EQ(Errors(), "");
}

// Coins on points 3 and 5: the figure pops up at point 3, the take pays as a tap would, and point 5
// follows only after the burrowing clips and the MarmotCD pause.
TEST_F(MarmotTest, DropPointsAreEmptiedOneAtATimeWithAPauseBetween) {
    Marmot* marmot = Hire();
    Step(2);
    const engine::Decimal coins = Player().Info()->Coin;
    Ctrl().ResDrop(3, engine::Decimal(40), 0);
    Ctrl().ResDrop(5, engine::Decimal(60), 0);
    Step(1);
    ASSERT_TRUE(marmot->WorkState()->IsTake());
    EXPECT_EQ(marmot->WorkState()->DropIndex(), 2);
    EXPECT_EQ(marmot->MarmotGO()->transform().localPosition(), Point(3)->transform().localPosition());

    const float third = SecondsUntilEmpty(3, 2.0f);
    EXPECT_NEAR(third, kClip, 2 * kFrame);
    EXPECT_TRUE(Holds(5));
    const float fifth = SecondsUntilEmpty(5, 6.0f);
    const float between = kClip + GameConst::MATMOT_CD() + kClip;  // end clip, pause, start clip
    EXPECT_NEAR(fifth, between, 5 * kFrame);  // each wait ends on a whole frame
    EXPECT_GT(Player().Info()->Coin, coins + engine::Decimal(99));
    EXPECT_EQ(marmot->WorkState()->HasTake(), (std::vector<int32_t>{2, 4}));
    ASSERT_GE(ui_.flights.size(), 2u);
    EXPECT_EQ(ui_.flights.back().kind, EAssetsBoundsType::Coin);
}

TEST_F(MarmotTest, OneVisitTakesBothKindsOfAPoint) {
    Marmot* marmot = Hire();
    Step(2);
    const int32_t popularity = Player().Info()->Popularity;
    Ctrl().ResDrop(4, engine::Decimal(10), 0);
    Ctrl().ResDrop(4, engine::Decimal(0), 3);
    EXPECT_NEAR(SecondsUntilEmpty(4, 2.0f), kClip, 2 * kFrame);
    EXPECT_EQ(Player().Info()->Popularity, popularity + 3);
    EXPECT_EQ(marmot->WorkState()->HasTake(), std::vector<int32_t>{3});
}

// A visited point with coins waits while a candidate holds something, then is revisited (and the
// visited list reshuffled); a visited point holding only popularity waits for the refilled candidates.
TEST_F(MarmotTest, VisitedPointsWaitForTheCandidatesOfTheCycle) {
    Marmot* marmot = Hire();
    Step(2);
    Ctrl().ResDrop(2, engine::Decimal(5), 0);
    ASSERT_GT(SecondsUntilEmpty(2, 2.0f), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return !marmot->WorkState()->IsTake(); }, 3.0f));
    Ctrl().ResDrop(2, engine::Decimal(5), 0);  // visited this cycle
    Ctrl().ResDrop(5, engine::Decimal(0), 2);  // a candidate with popularity
    Step(1);
    EXPECT_EQ(marmot->WorkState()->DropIndex(), 4);
    ASSERT_GT(SecondsUntilEmpty(5, 2.0f), 0.0f);
    EXPECT_TRUE(Holds(2));
    ui_.grantDialogs = false;  // no gossip line is drawn meanwhile
    random_->ints = {1, 0};    // the reshuffle of [1, 4]: second, then first
    // Once the visit of point 5 ends, no candidate holds anything: point 2 is visited again at once.
    ASSERT_TRUE(StepUntil([&] { return marmot->WorkState()->DropIndex() == 1; }, 3.0f));
    EXPECT_TRUE(marmot->WorkState()->IsTake());
    EXPECT_EQ(marmot->WorkState()->HasTake(), (std::vector<int32_t>{4, 1}));
    EXPECT_GT(SecondsUntilEmpty(2, 2.0f), 0.0f);
}

TEST_F(MarmotTest, AVisitedCycleStartsAgainOnceEveryPointWasVisited) {
    Marmot* marmot = Hire();
    Step(2);
    const size_t points = Ctrl().DropPoints().size();
    for (int32_t no = 1; no <= static_cast<int32_t>(points); ++no) Ctrl().ResDrop(no, engine::Decimal(1), 0);
    ASSERT_TRUE(StepUntil([&] { return marmot->WorkState()->HasTake().size() == points; }, 14.0f));
    // The next choice empties the list; a point that holds coins again by then starts the new cycle.
    ASSERT_TRUE(StepUntil([&] { return marmot->WorkState()->HasTake().size() < points; }, 3.0f));
    EXPECT_LE(marmot->WorkState()->HasTake().size(), 1u);
}

// While it rests the standby figure stands at the standby point and the drops wait; when its rest
// ends the collecting figure comes back and takes them.
TEST_F(MarmotTest, DropsWaitForTheEndOfTheRestAndTheStandbyFigureIdlesAndShouts) {
    Marmot* marmot = Hire();
    Step(2);
    RestFor(marmot, 20);
    Step(2);
    ASSERT_EQ(marmot->StateType(), EStateType::STAFF_REST);
    EXPECT_EQ(marmot->MarmotGO(), nullptr);  // the work period gave its figure back
    MarmotRestState* rest = marmot->RestState();
    ASSERT_NE(rest->StandByGo(), nullptr);
    EXPECT_EQ(rest->StandByGo()->transform().localPosition(), Ctrl().MamortStandbyPoint()->position());
    EXPECT_EQ(rest->CurrentAniName(), "standby_start");
    Ctrl().ResDrop(3, engine::Decimal(7), 0);

    std::vector<std::string> played{rest->CurrentAniName()};
    for (int i = 0; i < 375; ++i) {  // 12.5 s: into the second shout
        Step(1);
        if (rest->CurrentAniName() != played.back()) played.push_back(rest->CurrentAniName());
    }
    // The entrance (0.8 s), 5 s of idling, a shout (1 s), 5 s of idling, the next shout.
    EXPECT_EQ(played, (std::vector<std::string>{"standby_start", "standby", "shout", "standby", "shout"}));
    EXPECT_TRUE(Holds(3));
    EXPECT_GT(SecondsUntilEmpty(3, 16.0f), 0.0f);
    EXPECT_EQ(marmot->StateType(), EStateType::STAFF_WORK);
    EXPECT_EQ(rest->StandByGo(), nullptr);
    EXPECT_NE(marmot->WorkState()->MarmotObj(), nullptr);  // a new collecting figure for this period
}

// Leaving the work mid-visit stops the visit before its take: the point keeps its drop, the figure
// goes back, and the next period starts afresh.
TEST_F(MarmotTest, LeavingTheWorkMidVisitStopsItAndTheNextPeriodStartsAfresh) {
    Marmot* marmot = Hire();
    Step(2);
    Ctrl().ResDrop(3, engine::Decimal(9), 0);
    Step(3);
    ASSERT_TRUE(marmot->WorkState()->IsTake());
    RestFor(marmot, 2);
    Step(2);
    ASSERT_EQ(marmot->StateType(), EStateType::STAFF_REST);
    EXPECT_EQ(marmot->WorkState()->MarmotObj(), nullptr);
    StepSeconds(1.0f);
    EXPECT_TRUE(Holds(3));
    EXPECT_GT(SecondsUntilEmpty(3, 5.0f), 0.0f);
    EXPECT_TRUE(marmot->WorkState()->IsTake());  // the new period's visit
}

}  // namespace
