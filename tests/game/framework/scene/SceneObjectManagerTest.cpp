// Pools by name: first requests, growth, backslash paths, plain copies, give-backs that shrink or clear a
// pool, skipped destroyed instances, pool sizes declared by templates, recycling hooks.
#include <set>

#include "PoolFixture.h"
#include "engine/core/Ref.h"
#include "framework/scene/GOPBehaviour.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/ResourceManager.h"

namespace pooltest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Drives SceneObjectManager through the life of pooled and plain instances. GetObject finds or
// makes a pool under a name, hands out an instance and grows the pool when none is idle;
// DestroyObject gives the instance back, and on the last return may shrink or clear the pool.
// AllCount covers instances out and idle, FreeCount the idle ones. Idle instances wait inactive
// under the shared GopRoot, where tests look for them. Destruction takes effect at the end of a
// frame, so tests keep a Ref and call Step before checking that an object is gone.
constexpr const char* kMoney = "Map/items/money";

class SceneObjectManagerTest : public PoolFixture {
protected:
    // Takes `n` instances of the money pool (pre-allocate 2, growth 2).
    std::vector<SceneObject*> TakeMoney(int n, bool needAddPool = true) {
        // The instances are all out at once, so the pool grows as needed: n = 5 takes it through
        // 2, 4 and 6 and leaves one idle.
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(Manager().GetObject(kMoney, "", true, needAddPool, 2, 2));
        return out;
    }
    static SceneObject* GopRootObject() { return SceneObjectPool::GopRoot()->sceneObject(); }
};

TEST(SceneObjectManagerFileName, LastSegmentAfterBackslashElseSlash) {
    struct Case {
        const char* path;
        const char* name;
    };
    // One backslash anywhere makes the last backslash the cut, even with a slash after it:
    // "a\\b/c" gives "b/c". Slashes count when there is no backslash. A path without separators is
    // its own name, and one ending in a separator gives an empty name.
    for (const Case& c :
         {Case{"Map/items/money", "money"}, Case{"Map\\items\\money", "money"}, Case{"money", "money"},
          Case{"a\\b/c", "b/c"}, Case{"a/b\\c", "c"}, Case{"", ""}, Case{"dir/", ""}}) {
        EXPECT_EQ(SceneObjectManager::GetFileName(c.path), c.name) << c.path;
    }
}

TEST_F(SceneObjectManagerTest, FirstRequestMakesThePoolAndAThirdGrowsItByTheGrowthCount) {
    SceneObject* first = Manager().GetObject(kMoney, "", true, true, 2, 2);
    ASSERT_NE(first, nullptr);
    SceneObjectPool* pool = Manager().FindPool("money");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AllCount(), 2u);
    // Two were made up front and one of them is out.
    EXPECT_EQ(pool->FreeCount(), 1u);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->name(), "money");
    // A handed-out instance stays under the pool root until its taker moves it, so the root's
    // children include those in use.
    EXPECT_EQ(first->parent(), GopRootObject());
    EXPECT_EQ(GopRootObject()->name(), "##GOP_ROOT");
    ASSERT_NE(first->FindPath("icon/leaf"), nullptr);  // the whole template

    SceneObject* second = Manager().GetObject(kMoney, "", true, true, 2, 2);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool->AllCount(), 2u);
    EXPECT_EQ(pool->FreeCount(), 0u);
    SceneObject* third = Manager().GetObject(kMoney, "", true, true, 2, 2);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(pool->AllCount(), 4u);
    // The third take found nothing idle and added two: four in all, three out, one left.
    EXPECT_EQ(pool->FreeCount(), 1u);
}

TEST_F(SceneObjectManagerTest, BackslashPathReachesTheSamePoolAndTemplate) {
    Manager().GetObject(kMoney, "", true, true, 2, 2);
    SceneObject* viaBackslash = Manager().GetObject("Map\\items\\money", "", true, true, 2, 2);
    ASSERT_NE(viaBackslash, nullptr);
    // The name cut from the backslash path is "money" again, so this took the second instance of
    // the existing pool instead of opening another.
    EXPECT_EQ(Manager().FindPool("money")->AllCount(), 2u);
    EXPECT_EQ(Manager().FindPool("money")->FreeCount(), 0u);
    EXPECT_NE(viaBackslash->FindPath("icon/leaf"), nullptr);

    // With no pool yet the backslash path still loads the template.
    SceneObject* rock = Manager().GetObject("Map\\items\\rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_NE(rock->FindChild("shadow"), nullptr);
}

TEST_F(SceneObjectManagerTest, NamedPoolsOfOneTemplateAreSeparate) {
    SceneObject* a = Manager().GetObject(kMoney, "DP_money", true, true, 1, 1);
    SceneObject* b = Manager().GetObject(kMoney, "other", true, true, 3, 1);
    EXPECT_EQ(a->name(), "DP_money");
    EXPECT_EQ(b->name(), "other");
    EXPECT_EQ(Manager().FindPool("DP_money")->AllCount(), 1u);
    EXPECT_EQ(Manager().FindPool("other")->AllCount(), 3u);
    // An explicit pool name replaces the file name both as the key and as the instances' name, so
    // nothing is registered under "money".
    EXPECT_EQ(Manager().FindPool("money"), nullptr);
}

TEST_F(SceneObjectManagerTest, TemplateWithoutPoolGivesPlainCopiesThatDestroyObjectDestroys) {
    SceneObject* a = Manager().GetObject("Map/items/rock", "", true, false);
    // The third argument sets the active state of the copy; the fourth, false, keeps a pool from
    // being made.
    SceneObject* b = Manager().GetObject("Map/items/rock", "", false, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->parent(), nullptr);  // the top of the scene
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Manager().FindPool("rock"), nullptr);
    // GOPBehaviour carries the link from an instance to its pool, and a plain copy has none.
    EXPECT_EQ(a->GetComponent<GOPBehaviour>(), nullptr);

    // The Refs are taken while both objects live, because the raw pointers dangle once Step has
    // ended the frame.
    const Ref<SceneObject> ra(a), rb(b);
    Manager().DestroyObject(a);
    Manager().DestroyObject(b);
    Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

TEST_F(SceneObjectManagerTest, MissingTemplateGivesNothingAndMakesNoPool) {
    EXPECT_EQ(Manager().GetObject("Map/items/nothing", "", true, true, 2, 2), nullptr);
    EXPECT_EQ(Manager().GetObject<PanelRow>("Map/items/nothing"), nullptr);
    Manager().SetObjectPool("Map/items/nothing");
    // A failed load must not leave an empty pool behind under the name.
    EXPECT_EQ(Manager().FindPool("nothing"), nullptr);
    EXPECT_EQ(Manager().AddEffect("Effects/nothing", nullptr, false, true), nullptr);
    Manager().DestroyObject(nullptr);  // ignored
}

TEST_F(SceneObjectManagerTest, SetObjectPoolKeepsAnExistingPool) {
    Manager().SetObjectPool(kMoney, "", 3, 1);
    Manager().SetObjectPool(kMoney, "", 7, 7);
    // The second call's sizes are ignored: the count stays 3 and does not become 7 or 10.
    EXPECT_EQ(Manager().FindPool("money")->AllCount(), 3u);
    // Setting up a pool hands nothing out, so all three are idle and, as checked below, inactive.
    EXPECT_EQ(Manager().FindPool("money")->FreeCount(), 3u);
    for (size_t i = 0; i < GopRootObject()->childCount(); ++i)
        EXPECT_FALSE(GopRootObject()->GetChild(i)->activeSelf());
}

TEST_F(SceneObjectManagerTest, GenericGetAddsTheComponentWhenMissing) {
    PanelRow* row = Manager().GetObject<PanelRow>("ViewItem/Row");
    ASSERT_NE(row, nullptr);
    std::vector<PanelRow*> rows;
    row->sceneObject()->GetComponents(rows);
    EXPECT_EQ(rows.size(), 1u);  // the template's own
    // The rock comes without a probe, so this call has to add one; the row above already had its
    // component and got no second.
    RecycleProbe* probe = Manager().GetObject<RecycleProbe>("Map/items/rock");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->sceneObject()->name(), "rock");
}

TEST_F(SceneObjectManagerTest, DestroyedInstancesAreSkippedByTheNextGet) {
    TakeMoney(1);  // pool of 2: one out, one idle
    SceneObjectPool* pool = Manager().FindPool("money");
    ASSERT_EQ(pool->FreeCount(), 1u);
    SceneObject* idle = nullptr;
    // The one taken instance is active and also sits under the root, so the inactive child must be
    // the idle one.
    for (size_t i = 0; i < GopRootObject()->childCount(); ++i) {
        if (!GopRootObject()->GetChild(i)->activeSelf()) idle = GopRootObject()->GetChild(i);
    }
    ASSERT_NE(idle, nullptr);
    const Ref<SceneObject> gone(idle);
    engine::Object::Destroy(idle);  // still there until the frame ends, but no longer to be handed out

    // The sole idle instance is marked for destruction, so the pool has nothing usable and must
    // make new ones although it still counted one as free.
    SceneObject* next = Manager().GetObject(kMoney, "", true, true, 2, 2);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(Ref<SceneObject>(next), gone);
    EXPECT_FALSE(next->IsDestroyRequested());
    EXPECT_EQ(pool->AllCount(), 3u);  // grew by 2, the destroyed one dropped
    Step();
    EXPECT_FALSE(gone);
}

TEST_F(SceneObjectManagerTest, LastReturnShrinksThePoolToItsPreallocatedCount) {
    std::vector<SceneObject*> taken = TakeMoney(5);
    SceneObjectPool* pool = Manager().FindPool("money");
    EXPECT_EQ(pool->AllCount(), 6u);
    std::vector<Ref<SceneObject>> all;
    for (size_t i = 0; i < GopRootObject()->childCount(); ++i) all.emplace_back(GopRootObject()->GetChild(i));
    // Five are out and one is idle, all still under the root, so the Refs cover the whole pool.
    ASSERT_EQ(all.size(), 6u);

    // With one instance still out the pool keeps its size: the four returned join the one never
    // taken, which makes five idle.
    for (int i = 0; i < 4; ++i) Manager().DestroyObject(taken[i], true, false);
    EXPECT_EQ(pool->AllCount(), 6u);
    EXPECT_EQ(pool->FreeCount(), 5u);
    Manager().DestroyObject(taken[4], true, false);
    // With nothing out any more the pool drops from 6 to its pre-allocated 2. The count falls at
    // once, while the four surplus objects go when the frame ends.
    EXPECT_EQ(pool->AllCount(), 2u);
    EXPECT_EQ(pool->FreeCount(), 2u);
    Step();
    std::set<engine::InstanceId> alive;
    for (const Ref<SceneObject>& r : all) {
        if (r) alive.insert(r.id());
    }
    EXPECT_EQ(alive.size(), 2u);
    EXPECT_EQ(Manager().FindPool("money"), pool);

    SceneObject* again = Manager().GetObject(kMoney, "", true, true, 2, 2);
    // The id is among the survivors, so the pool kept live instances in its queue and not some of
    // those it destroyed.
    EXPECT_EQ(alive.count(Ref<SceneObject>(again).id()), 1u);
    EXPECT_EQ(pool->AllCount(), 2u);  // nothing made
    EXPECT_EQ(GopRootObject()->childCount(), 2u);
}

TEST_F(SceneObjectManagerTest, ClearAllOnTheLastReturnDestroysEverythingAndForgetsThePool) {
    std::vector<SceneObject*> taken = TakeMoney(5);
    std::vector<Ref<SceneObject>> all;
    for (size_t i = 0; i < GopRootObject()->childCount(); ++i) all.emplace_back(GopRootObject()->GetChild(i));
    // The fifth return leaves nothing out and so clears the pool, including the sixth instance,
    // which was never taken.
    for (SceneObject* obj : taken) Manager().DestroyObject(obj, true, true);
    EXPECT_EQ(Manager().FindPool("money"), nullptr);
    Step();
    for (const Ref<SceneObject>& r : all) EXPECT_FALSE(r);

    // The name is free again, so this request starts a new pool at the pre-allocated 2.
    SceneObject* fresh = Manager().GetObject(kMoney, "", true, true, 2, 2);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(Manager().FindPool("money"), nullptr);
    EXPECT_EQ(Manager().FindPool("money")->AllCount(), 2u);
}

TEST_F(SceneObjectManagerTest, ReturnWithoutPoolCheckKeepsEveryInstance) {
    std::vector<SceneObject*> taken = TakeMoney(3);
    // False as the second argument overrides the clear-all flag: the last return neither shrinks
    // nor clears. Three takes had grown the pool to 4, and all 4 remain.
    for (SceneObject* obj : taken) Manager().DestroyObject(obj, false, true);
    SceneObjectPool* pool = Manager().FindPool("money");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AllCount(), 4u);
    EXPECT_EQ(pool->FreeCount(), 4u);
    // A deferred destruction would show in the child count after this frame.
    Step();
    EXPECT_EQ(GopRootObject()->childCount(), 4u);
}

TEST_F(SceneObjectManagerTest, RecycleRunsEveryPBehaviourDepthFirstInactiveOnesIncluded) {
    SceneObject* obj = TakeMoney(1)[0];
    SceneObject* elsewhere = SceneObject::Create("Shelf");
    // Moved away from the pool root first, so that the parent check below proves the give-back
    // moves it home.
    obj->SetParent(elsewhere);
    Manager().DestroyObject(obj, false);
    // Each parent is logged before its children. The log is static and is emptied by the fixture's
    // constructor, so it holds this one give-back.
    EXPECT_EQ(RecycleProbe::log, (std::vector<std::string>{"root", "icon", "leaf", "hidden"}));
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->parent(), GopRootObject());
    EXPECT_EQ(Manager().FindPool("money")->FreeCount(), 2u);

    Manager().DestroyObject(obj, false);  // a second give-back queues it once only
    EXPECT_EQ(Manager().FindPool("money")->FreeCount(), 2u);
}

TEST_F(SceneObjectManagerTest, RecycledRowInitialisesAgainAtItsNextInit) {
    PanelRow* row = Manager().GetObject<PanelRow>("ViewItem/Row", "", true, true, 1, 1);
    ASSERT_NE(row, nullptr);
    row->Init();
    row->Init();
    EXPECT_EQ(row->inits, 1);
    // Recycling resets the initialised state but not the row's own fields, so `inits` goes on from
    // 1 to 2 instead of starting over.
    Manager().DestroyObject(row->sceneObject());
    // A pool of one leaves no other instance to hand out, which makes the pointer comparison
    // certain.
    PanelRow* again = Manager().GetObject<PanelRow>("ViewItem/Row", "", true, true, 1, 1);
    EXPECT_EQ(again, row);  // the same instance, reused
    again->Init();
    EXPECT_EQ(again->inits, 2);
}

TEST_F(SceneObjectManagerTest, TemplateDeclaresItsPoolSizesAndItsComponentIsReused) {
    // No sizes are passed here, so those declared in the template apply.
    SceneObject* obj = Manager().GetObject("Map/items/declared");
    ASSERT_NE(obj, nullptr);
    SceneObjectPool* pool = Manager().FindPool("declared");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AllCount(), 2u);
    std::vector<GOPBehaviour*> gops;
    obj->GetComponents(gops);
    // The pool uses the component the template brought along; adding its own would make two.
    ASSERT_EQ(gops.size(), 1u);
    EXPECT_EQ(gops[0]->IncreaseAllocateSize, 3);
    // The instance refers to its pool weakly, so the link has to be locked before use and does not
    // keep the pool alive.
    EXPECT_EQ(gops[0]->GOP.lock().get(), pool);
    Manager().GetObject("Map/items/declared");
    Manager().GetObject("Map/items/declared");
    EXPECT_EQ(pool->AllCount(), 5u);  // 2, then one growth of 3
}

TEST_F(SceneObjectManagerTest, GrowthOfZeroIsTakenAsOne) {
    // The spark template declares growth 0 through a derived pool component.
    for (int i = 0; i < 3; ++i) ASSERT_NE(Manager().GetObject("Effects/spark"), nullptr);
    SceneObjectPool* pool = Manager().FindPool("spark");
    ASSERT_NE(pool, nullptr);
    // As many made as taken, so nothing is idle and the fourth take has to grow the pool; a
    // literal growth of 0 would leave it with nothing to give.
    EXPECT_EQ(pool->AllCount(), 3u);
    ASSERT_NE(Manager().GetObject("Effects/spark"), nullptr);
    EXPECT_EQ(pool->AllCount(), 4u);

    for (int32_t growth : {0, -3}) {
        auto tpl = ResourceManager::Instance().LoadAsset<engine::Template>(kMoney);
        // Made directly, outside the manager, with nothing pre-allocated: the first take must grow
        // the pool at once, and both 0 and -3 add exactly one.
        std::shared_ptr<SceneObjectPool> empty = SceneObjectPool::Make("empty", tpl, 0, growth);
        EXPECT_NE(empty->GetObject(), nullptr);
        EXPECT_EQ(empty->AllCount(), 1u);
    }
}

TEST_F(SceneObjectManagerTest, InstanceOfAClearedPoolNeverReachesTheNextPoolOfItsName) {
    std::vector<SceneObject*> taken = TakeMoney(2);
    for (SceneObject* obj : taken) Manager().DestroyObject(obj, true, true);
    ASSERT_EQ(Manager().FindPool("money"), nullptr);
    // No Step has run since the clearing, so the old instances are still in memory while a new
    // pool takes over their name.
    SceneObject* fresh = Manager().GetObject(kMoney, "", true, true, 2, 2);
    SceneObjectPool* pool = Manager().FindPool("money");
    ASSERT_NE(pool, nullptr);

    Manager().DestroyObject(taken[0]);  // still in memory until the frame ends; belongs to no pool now
    // The new pool still has its own two, one out and one idle. Matching the old instance by name
    // would have given 3 and 2.
    EXPECT_EQ(pool->AllCount(), 2u);
    EXPECT_EQ(pool->FreeCount(), 1u);
    const Ref<SceneObject> freshRef(fresh);
    Step();
    // The frame that ends the old instances leaves the new pool's instance alive.
    EXPECT_TRUE(freshRef);
    EXPECT_EQ(Manager().GetObject(kMoney, "", true, true, 2, 2)->IsDestroyRequested(), false);
}

}  // namespace
}  // namespace pooltest
