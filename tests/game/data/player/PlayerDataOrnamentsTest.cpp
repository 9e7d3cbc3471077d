// Ornaments: unlocking and offering levels, using them (alone and in a batch with smoke in the scene),
// deliveries with their countdown and hand-over, and the queries of the screens.
#include "PlayerTestSupport.h"
#include "framework/scene/ParticlePoolService.h"
#include "simulation/world/Map.h"
#include "simulation/world/WorldText.h"

using namespace playertest;

namespace {

class PlayerDataOrnamentsTest : public PlayerFixture {
protected:
    void SetUp() override { Start(); }
    // Gives the live record, so a test can set its fields directly. The type must already have a
    // record, because the pointer is dereferenced.
    static OrnamentProperty& State(const std::string& type) { return *Player().GetOrnamentProperty(type); }
    // Treats a list that was never created like an empty one, so the tests need not tell the two
    // apart.
    static std::vector<int32_t> Levels(const std::optional<std::vector<int32_t>>& list) {
        return list ? *list : std::vector<int32_t>{};
    }
};

}  // namespace

TEST_F(PlayerDataOrnamentsTest, ALevelBoughtWithoutDeliveryTimeIsOwnedAtOnce) {
    EventRecorder events({PEvent::AddOrnamentDelivery, PEvent::BuyNewOrnament});
    Player().SetOrnamentDeliveryTime("tree", 1, 0.0f);
    EXPECT_TRUE(Player().IsReachOrnamentLevel("tree", 1));
    // Buying gives ownership and does not put the level in use.
    EXPECT_EQ(State("tree").UsingLevel, 0);
    EXPECT_TRUE(Player().DeliveryOrnaments().empty());
    EXPECT_EQ(events.Events(), std::vector<PEvent>{PEvent::BuyNewOrnament});
}

TEST_F(PlayerDataOrnamentsTest, BuyingAPendingLevelAgainAddsNoSecondDelivery) {
    // Set by hand so the test can see the purchase withdraw the offer.
    State("desk").NewLevel = std::vector<int32_t>{2};  // offered
    EventRecorder events({PEvent::AddOrnamentDelivery});
    // The fraction of a second is dropped: 30.9 becomes a delivery due 30 s from now. The second
    // call finds level 2 pending and adds neither an entry nor an event.
    Player().SetOrnamentDeliveryTime("desk", 2, 30.9f);
    Player().SetOrnamentDeliveryTime("desk", 2, 30.9f);
    ASSERT_EQ(Player().DeliveryOrnaments().size(), 1u);
    EXPECT_EQ(Player().DeliveryOrnaments()[0]->DeliveryTime, kStartUnix + 30);
    EXPECT_EQ(events.entries.size(), 1u);
    EXPECT_TRUE(Player().IsInDeliveryOrnament("desk", 2));
    EXPECT_TRUE(Player().IsReachOrnamentLevel("desk", 2));  // owned from the purchase on
    EXPECT_TRUE(Levels(State("desk").NewLevel).empty());
    // The delivery is the very record of the save.
    EXPECT_EQ(State("desk").DeliveryTimeDatas->Get("2")->get(), Player().DeliveryOrnaments()[0].get());
}

// At most one delivery is handed over per frame, so two due together need two frames. The cone,
// due after 60 s, must stay pending throughout.
TEST_F(PlayerDataOrnamentsTest, TwoDeliveriesDueInTheSameSecondAreHandedOverInTwoFrames) {
    Player().SetOrnamentDeliveryTime("tree", 1, 5.0f);
    Player().SetOrnamentDeliveryTime("tree", 2, 5.0f);
    Player().SetOrnamentDeliveryTime("trafficecone", 1, 60.0f);
    EventRecorder events({PEvent::DeliveryOrnament, PEvent::UnlockNoticeEvent});
    Advance(5);
    Step(1);
    // The notice is raised before the hand-over event, which is why the notices are entries 0 and
    // 2 below.
    EXPECT_EQ(events.Events(), (std::vector<PEvent>{PEvent::UnlockNoticeEvent, PEvent::DeliveryOrnament}));
    EXPECT_EQ(std::any_cast<Item>(events.entries[0].params[0]), (Item{ItemType::Ornament, "tree_1", 1}));
    Step(1);
    EXPECT_EQ(events.Count(PEvent::DeliveryOrnament), 2u);
    EXPECT_EQ(std::any_cast<Item>(events.entries[2].params[0]), (Item{ItemType::Ornament, "tree_2", 2}));
    // A third frame with nothing due shows that a delivery is not handed over again.
    Step(1);
    EXPECT_EQ(events.Count(PEvent::DeliveryOrnament), 2u);
    // A delivery that arrives during play marks its level red and leaves the pending map, whereas
    // one found overdue at the start is put in the list without that mark.
    EXPECT_EQ(Levels(State("tree").RedLevel), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(State("tree").DeliveryTimeDatas->empty());
    EXPECT_EQ(Player().ReachRedLevels().size(), 2u);
    EXPECT_EQ(Player().DeliveryOrnaments().size(), 1u);
}

// The tree falls due after 10 s while the game is closed for 50 s; the other two, due after 100 s,
// must come through the restart still pending.
TEST_F(PlayerDataOrnamentsTest, AtStartAnOverdueDeliveryIsListedWithoutANoticeAndLeavesTheSave) {
    Player().SetOrnamentDeliveryTime("tree", 2, 10.0f);
    Player().SetOrnamentDeliveryTime("trafficecone", 2, 100.0f);  // no row: owned, pending, no notice later
    Player().SetOrnamentDeliveryTime("desk", 2, 100.0f);
    engine_.NotifyQuit();
    Advance(50);
    // Made before the restart so that an event raised while starting would be counted too.
    EventRecorder events({PEvent::UnlockNoticeEvent, PEvent::DeliveryOrnament});
    Restart();
    ASSERT_EQ(Player().ReachRedLevels().size(), 1u);
    EXPECT_EQ(Player().ReachRedLevels()[0]->RootName, "tree");
    EXPECT_FALSE(Player().IsInDeliveryOrnament("tree", 2));
    // The overdue level is in ReachRedLevels for this run, but the record itself gets no red mark.
    EXPECT_TRUE(Levels(State("tree").RedLevel).empty());
    EXPECT_TRUE(Player().IsInDeliveryOrnament("desk", 2));
    EXPECT_EQ(Player().DeliveryOrnaments().size(), 2u);
    // Saved again to show that the overdue entry is gone from the stored record and would not be
    // listed at the next start.
    engine_.NotifyQuit();
    EXPECT_EQ(StoredRecord().OrnamentMap->Get("tree")->get()->DeliveryTimeDatas->size(), 0u);
    EXPECT_EQ(StoredRecord().OrnamentMap->Get("desk")->get()->DeliveryTimeDatas->size(), 1u);

    // 50 + 60 = 110 s is past both remaining due times, and two frames are needed for two
    // hand-overs.
    Advance(60);
    Step(2);
    // The cone and the desk. A third event here would mean that the tree had been announced at the
    // start after all.
    EXPECT_EQ(events.Count(PEvent::DeliveryOrnament), 2u);
    EXPECT_EQ(events.Count(PEvent::UnlockNoticeEvent), 1u);  // the row-less one is handed over silently
}

TEST_F(PlayerDataOrnamentsTest, TheCountdownShowsTheSoonestDeliveryNotYetDue) {
    Player().SetOrnamentDeliveryTime("desk", 2, 60.0f);
    Player().SetOrnamentDeliveryTime("tree", 1, 10.0f);
    // Asserted before the next line reads through the pointer, as the result is null when nothing
    // is counting down.
    ASSERT_NE(Player().GetCoutDownDeliveryProperty(), nullptr);
    EXPECT_EQ(Player().GetCoutDownDeliveryProperty()->RootName, "tree");
    // The screen asks before the player data's tick in the frame A falls due, then after it.
    Advance(10);
    // The tree is still in the delivery list before the tick, so the query itself has to skip what
    // is already due.
    EXPECT_EQ(Player().GetCoutDownDeliveryProperty()->RootName, "desk");
    Step(1);
    EXPECT_EQ(Player().GetCoutDownDeliveryProperty()->RootName, "desk");
    // 10 + 50 = 60 s is exactly the desk's due time, and a delivery due now no longer counts down.
    Advance(50);
    EXPECT_EQ(Player().GetCoutDownDeliveryProperty(), nullptr);
    Step(1);
    EXPECT_EQ(Player().GetCoutDownDeliveryProperty(), nullptr);
    EXPECT_TRUE(Player().DeliveryOrnaments().empty());
}

TEST_F(PlayerDataOrnamentsTest, UnlockingAnOwnedLevelCountsAgainAndStillOffersTheNext) {
    Player().UnlockOrUpgradeOrnament("tree", 1, false, false);
    ASSERT_EQ(Levels(State("tree").NewLevel), std::vector<int32_t>{2});
    // The offer of level 2 is removed by hand to see whether unlocking level 1 again brings it
    // back.
    State("tree").NewLevel->clear();
    const int64_t checks = TaskMgr::Instance().CheckCount();
    const size_t queued = QueuedNotices().size();
    // Level 1 is already owned and must not be listed twice, yet the call still makes one task
    // check and offers and announces the next level.
    Player().UnlockOrUpgradeOrnament("tree", 1, true, false);
    EXPECT_EQ(Levels(State("tree").OwnLevels), std::vector<int32_t>{1});
    EXPECT_EQ(TaskMgr::Instance().CheckCount(), checks + 1);
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::GetOrnamentCount);
    EXPECT_EQ(Levels(State("tree").NewLevel), std::vector<int32_t>{2});
    EXPECT_EQ(QueuedSince(queued), (std::vector<Item>{Item{ItemType::Ornament, "tree_2", 2}}));
}

TEST_F(PlayerDataOrnamentsTest, AFirstGrantIsUsedAndAppliesItsIncome) {
    const int64_t limit = Info().SustainableIncomeLimit;
    // The last argument puts the level in use at once. Elsewhere in these tests it is false, and
    // the level waits for UseOrnament.
    Player().UnlockOrUpgradeOrnament("desk", 2, false, true);
    EXPECT_EQ(State("desk").UsingLevel, 2);
    // The income goes with the level in use: the limit rises from 600 to 1400.
    EXPECT_EQ(Info().SustainableIncomeLimit, limit + 800);
}

TEST_F(PlayerDataOrnamentsTest, UsingALevelNotOwnedClearsItsMarksButKeepsTheLevelInUse) {
    OrnamentProperty& desk = State("desk");
    // The marks are set by hand on a level the player does not own, a state the normal purchase
    // would not leave.
    desk.NewLevel = std::vector<int32_t>{2};
    desk.RedLevel = std::vector<int32_t>{2};
    // The marks are cleared whether or not the level is owned; the change of the level in use
    // depends on ownership.
    Player().UseOrnament("desk", 2);
    EXPECT_EQ(desk.UsingLevel, 1);
    EXPECT_TRUE(desk.NewLevel->empty());
    EXPECT_TRUE(desk.RedLevel->empty());

    Player().UnlockOrUpgradeOrnament("desk", 2, false, false);
    Player().UseOrnament("desk", 2);
    EXPECT_EQ(desk.UsingLevel, 2);
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::UseOrnament);
    Player().UseOrnament("fountain", 1);  // no state: nothing
}

// The desk owns levels 1 and 2 and uses 2, the tree owns both and uses 1, and the cones own level
// 1. For level 2 that leaves the tree alone, since the desk's is in use.
TEST_F(PlayerDataOrnamentsTest, OwnedLevelsNotInUseByType) {
    Player().UnlockOrUpgradeOrnament("desk", 2, false, false);
    Player().UseOrnament("desk", 2);
    Player().UnlockOrUpgradeOrnament("tree", 2, false, false);
    Player().UnlockOrUpgradeOrnament("tree", 1, false, false);
    Player().UseOrnament("tree", 1);
    Player().UnlockOrUpgradeOrnament("trafficecone", 1, false, false);
    const auto& map = Player().GetOwnOrnamentByLevel(2);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(*map.Get("tree"), "tree_2");
    EXPECT_EQ(Player().AllReachOrnamentLevelCount(), 2);
    // Here the level in use counts as well, so the desk is included and the result is 2, not 1.
    EXPECT_EQ(Player().GetAllReachOrnamentLevel(2), 2);
    // Each call refills the same map, so the reference taken earlier now shows the empty result
    // for level 5. A caller that wants to keep a result has to copy it.
    EXPECT_EQ(&Player().GetOwnOrnamentByLevel(5), &map);  // one map, reused
    EXPECT_TRUE(map.empty());
}

// Adds a small scene to the ornament fixture, so that the batch has nodes to put its smoke on and
// a smoke asset to take it from.
class OrnamentBatchTest : public PlayerDataOrnamentsTest {
protected:
    void SetUp() override {
        // A pooled smoke lasting 1 s, and the map's nodes: a tree node; the cones use the map itself.
        WriteAsset("Map/Effect/bornSmoke.json", R"({"name": "bornSmoke", "components": [
            {"type": "ParticlePoolService", "fields": {"PreAllocateSize": 2, "IncreaseAllocateSize": 2}}],
          "children": [{"name": "puff", "components": [{"type": "ParticleSystem", "fields": {
            "main": {"startDelay": 0, "startLifetime": 1, "duration": 1, "loop": false}}}]}]})");
        // The chain App, Scene, MapRoot is the path that SmokesUnder walks, so the names must
        // match.
        engine::SceneObject* app = engine::SceneObject::Create("App");
        engine::SceneObject* scene = engine::SceneObject::Create("Scene");
        scene->SetParent(app);
        engine::SceneObject* map = engine::SceneObject::Create("MapRoot");
        map->SetParent(scene);
        engine::SceneObject::Create("tree")->SetParent(map);
        engine::SceneObject* board = engine::SceneObject::Create("#exam");
        board->SetParent(map);
        board->AddComponent<WorldText>();
        PlayerDataOrnamentsTest::SetUp();
        map->AddComponent<Map>()->Init();  // the map of this scene: its anchors are MapRoot's children
        // Owned but not in use: UsingLevel stays 0, so the batch tests can see the moment the
        // level is used.
        for (const char* type : {"tree", "trafficecone"})
            Player().UnlockOrUpgradeOrnament(type, 1, false, false);
        Player().UnlockOrUpgradeOrnament("tree", 2, false, false);
    }
    // Counts the active smokes directly under a node. Inactive ones are skipped, as a smoke that
    // has finished may still hang there. The path must name a node that exists.
    static size_t SmokesUnder(const std::string& path) {
        engine::SceneObject* node =
            engine::Engine::Instance().FindRootObject("App")->FindPath("Scene/" + path);
        size_t n = 0;
        for (size_t i = 0; i < node->childCount(); ++i) {
            const engine::SceneObject* child = node->GetChild(i);
            if (child->name() == "bornSmoke" && child->activeSelf()) ++n;
        }
        return n;
    }
};

TEST_F(OrnamentBatchTest, EachOrnamentIsUsedAfterAShortDelayWithItsSmoke) {
    Player().UnlockOrUpgradeOrnament("house", 1, false, false);
    // The house has no node in this scene and the last id has no record; neither may keep the tree
    // and the cones from being used.
    Player().BatchUseOrnament({"tree_2", "trafficecone_1", "house_1", "nothing_9"});
    Step(8);  // 0.27 s
    EXPECT_EQ(State("tree").UsingLevel, 0);
    // Ten frames are 0.33 s, just past the delay of 0.3 s, while eight frames were still short of
    // it.
    Step(2);
    EXPECT_EQ(State("tree").UsingLevel, 2);
    EXPECT_EQ(State("trafficecone").UsingLevel, 1);
    EXPECT_EQ(SmokesUnder("MapRoot/tree"), 1u);
    EXPECT_EQ(SmokesUnder("MapRoot"), 2u);  // the cones: two smokes on the map's own node
    // 50 frames are 1.67 s, and the smoke that began at 0.3 s and lasts 1 s is over by 1.3 s.
    Step(40);
    EXPECT_EQ(SmokesUnder("MapRoot/tree"), 0u);
    EXPECT_EQ(SmokesUnder("MapRoot"), 0u);
}

TEST_F(OrnamentBatchTest, ASecondBatchOfTheSameOrnamentIsNotCutShortByTheFirst) {
    Player().BatchUseOrnament({"tree_2"});
    Step(33);  // used at 0.3 s; its smoke plays until 1.3 s
    ASSERT_EQ(State("tree").UsingLevel, 2);
    // Back to level 1, so that a return to 2 can come from the second batch alone.
    Player().UseOrnament("tree", 1);
    Player().BatchUseOrnament({"tree_2"});  // used at 1.4 s, after the first routine has ended
    // 48 frames are 1.6 s, past the end of the first routine at 1.3 s and the second use at 1.4 s.
    // If the first one's end stopped the second, the level would still be 1.
    Step(15);
    EXPECT_EQ(State("tree").UsingLevel, 2);
    // 88 frames are 2.93 s, past 2.4 s, when the second smoke ends.
    Step(40);
    EXPECT_EQ(SmokesUnder("MapRoot/tree"), 0u);
}
