// The school's world on the real scene: drop points (the pile, the capped heap, one kind per pick-up,
// double profit), the map (ornament models by level, the blackboard) and the game controller's lookups.
#include "../SchoolFixture.h"

#include "engine/audio/AudioSource.h"
#include "framework/app/App.h"
#include "framework/scene/AudioManager.h"

using namespace simtest;

namespace {

// Boots the real school for each test and picks one quiet drop point, so that the amounts a test
// finds there are the ones it dropped itself.
class WorldTest : public SchoolFixture {
protected:
    void SetUp() override {
        Boot();
        // Set-outs must not time out here: the waiting car would start its lesson, and the
        // lesson's drops would mix with the test's own.
        ui_.timeOutSetOuts = false;
        point_ = Ctrl().GetDropPoint(4);  // a road point: no lesson drops there while the car waits
        // A fatal failure in SetUp keeps the test body from running, so the tests can use point_
        // unchecked.
        ASSERT_NE(point_, nullptr);
    }
    DropPoint* point_ = nullptr;
};

TEST_F(WorldTest, APickUpCreditsThePileOnceAndFliesItDoubledDuringDoubleProfit) {
    struct Case {
        const char* name;
        bool doubleProfit;
        int64_t credited;
        int64_t flown;
    };
    // The three drops make 10 + 20 + 5 = 35, and 70 while double profit lasts.
    const Case cases[] = {{"plain", false, 35, 35}, {"double profit", true, 70, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An expiry 600 seconds ahead switches double profit on, and 0 switches it off.
        Player().Info()->DoubleProfitExpireTime = c.doubleProfit ? App::Instance()->NowUnixTime() + 600 : 0;
        Step(1);
        for (int coins : {10, 20, 5}) point_->ResDrop(engine::Decimal(coins), 0);
        // Read after the drops, so the difference measures the pick-up alone.
        const engine::Decimal before = Player().Info()->Coin;
        point_->OnClickPickUpItem();
        EXPECT_EQ(Player().Info()->Coin - before, engine::Decimal(c.credited));
        EXPECT_EQ(ui_.flights.back().amount, engine::Decimal(c.flown));
        // Doubling raises the amount only: three coin items fly in both cases.
        EXPECT_EQ(ui_.flights.back().items, 3u);
        EXPECT_EQ(point_->DropCoin(), engine::Decimal(0));
        EXPECT_TRUE(point_->DropCoinObjList().empty());
        const size_t flights = ui_.flights.size();
        point_->OnClickPickUpItem();  // nothing left: nothing happens
        EXPECT_EQ(ui_.flights.size(), flights);
    }
}

TEST_F(WorldTest, CoinsArePickedUpBeforePopularityOneKindAtATime) {
    point_->ResDrop(engine::Decimal(50), 0);
    point_->ResDrop(engine::Decimal(0), 8);
    // Coin items first, popularity items after them, shadows last.
    engine::SceneObject* obj = point_->sceneObject();
    // Each drop adds one item and one shadow, so two drops make four children: the items at 0 and
    // 1, the shadows at 2 and 3.
    ASSERT_EQ(obj->childCount(), 4u);
    EXPECT_EQ(obj->GetChild(0)->name(), "DP_money");
    EXPECT_EQ(obj->GetChild(1)->name(), "DP_popularity");
    EXPECT_EQ(obj->GetChild(3)->name(), "DP_touying");
    const engine::Decimal coin = Player().Info()->Coin;
    const int32_t popularity = Player().Info()->Popularity;
    point_->OnClickPickUpItem();
    EXPECT_EQ(Player().Info()->Coin, coin + 50);
    EXPECT_EQ(Player().Info()->Popularity, popularity);
    // The first click took the coins alone; the popularity waits for the second.
    EXPECT_EQ(point_->DropPopularity(), 8);
    point_->OnClickPickUpItem();
    EXPECT_EQ(Player().Info()->Popularity, popularity + 8);
    EXPECT_EQ(ui_.flights.back().kind, EAssetsBoundsType::Popularity);
}

TEST_F(WorldTest, TheHeapIsCappedWhileThePileKeepsEveryDrop) {
    // Drops of 1 to 6 add up to 21. The sixth finds the heap full, so it adds its amount but no
    // item.
    for (int i = 1; i <= 6; ++i) point_->ResDrop(engine::Decimal(i), 0);
    EXPECT_EQ(point_->DropCoinObjList().size(), 5u);  // DROP_POINT_COIN_OBJ_LIMIT
    EXPECT_EQ(point_->DropCoin(), engine::Decimal(21));
    EXPECT_EQ(point_->sceneObject()->childCount(), 10u);  // five items, five shadows
    // A drop of nothing is reported as an error and leaves the pile at 21.
    point_->ResDrop(engine::Decimal(0), 0);
    EXPECT_NE(Errors().find("neither coins nor popularity"), std::string::npos);
    EXPECT_EQ(point_->DropCoin(), engine::Decimal(21));
    // The error was provoked on purpose, so it is not left in the record.
    errors_.clear();
}

TEST_F(WorldTest, TheDropPointsAreNumberedAndLookedUpFromOne) {
    EXPECT_EQ(Ctrl().GetDropPoint(0), nullptr);
    EXPECT_EQ(Ctrl().GetDropPoint(6), nullptr);
    for (int no = 1; no <= 5; ++no) EXPECT_EQ(Ctrl().GetDropPoint(no)->No(), no);
    EXPECT_NE(Ctrl().GetSubjectPassPoint("Sub2Pass"), nullptr);
    EXPECT_EQ(Ctrl().GetSubjectPassPoint("nowhere"), nullptr);
    EXPECT_NE(Ctrl().MamortStandbyPoint(), nullptr);
    EXPECT_NE(Ctrl().DropPiePoint(), nullptr);
}

TEST_F(WorldTest, TheRandomDropPointIsOneHoldingItems) {
    // A click takes only one kind, so a point holding both needs more than one; hence the loop
    // until no item is left.
    for (int no = 1; no <= 5; ++no)
        while (!Ctrl().GetDropPoint(no)->DropCoinObjList().empty()) Ctrl().GetDropPoint(no)->OnClickPickUpItem();
    EXPECT_EQ(Ctrl().GetRangeDropPointWithMoney(), nullptr);
    point_->ResDrop(engine::Decimal(3), 0);
    // With a single point holding items the random choice has one possible result, so no draw
    // needs to be fixed.
    EXPECT_EQ(Ctrl().GetRangeDropPointWithMoney(), point_);
}

TEST_F(WorldTest, TheMusicIsNotRestartedForTheTrackPlaying) {
    EXPECT_EQ(Ctrl().CurrentBGM(), "bgm_main");
    Step(30);
    const float played = AudioManager::Instance()->AudioSourceBGM()->time();
    // Guards the comparison below: with silent music both times would be 0 and the check would
    // pass without proving anything.
    ASSERT_GT(played, 0.5f);
    Ctrl().ChangedBGM("bgm_main");
    // A restart would put the position back near 0, below the time already played.
    EXPECT_GE(AudioManager::Instance()->AudioSourceBGM()->time(), played);
}

TEST_F(WorldTest, TheMapShowsTheLevelInUseAndTheBlackboardCounts) {
    Map* map = Ctrl().SceneMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Map::Current(), map);
    engine::SceneObject* desk = map->GetOrnamentObj("desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(map->ShownLevel("desk"), 1);
    map->RefreshOrnament("desk");  // level unchanged: the model stays
    EXPECT_EQ(map->GetOrnamentObj("desk"), desk);
    // Unlocking comes before use: the level has to be owned when UseOrnament switches the map to
    // it.
    Player().UnlockOrUpgradeOrnament("desk", 2, false, false);
    Player().UseOrnament("desk", 2);
    EXPECT_EQ(map->ShownLevel("desk"), 2);
    EXPECT_NE(map->GetOrnamentObj("desk"), nullptr);
    // The new model must hang under the desk's own root. An unknown type gets the map's transform
    // instead of null.
    EXPECT_EQ(map->GetOrnamentObj("desk")->transform().parent(), map->GetOrnamentRoot("desk"));
    EXPECT_EQ(map->GetOrnamentRoot("no such type"), &map->transform());

    // The blackboard stands where the house model's "#exam" is and shows both counts.
    engine::SceneObject* house = map->GetOrnamentObj("house");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(map->BlackBoard()->transform().position(), house->FindPath("#exam")->transform().position());
    struct Case {
        int32_t study, ready;
        const char* text;
    };
    // Each count is capped by itself, and the limit lies between 99 and 100: 99 is written out,
    // while 100 and 120 both become "99+".
    for (const Case& c : {Case{120, 7, "学习人数:99+\n已完成:7"}, Case{99, 100, "学习人数:99\n已完成:99+"},
                          Case{0, 0, "学习人数:0\n已完成:0"}}) {
        map->SetBlackBoardContent(c.study, c.ready);
        EXPECT_EQ(map->BlackBoard()->text(), c.text);
    }
}

}  // namespace
