// Rows: the once-per-life Init across pool recycling, DestroySelf giving pooled rows back and
// destroying the others, shown state re-synced with the active flag, and the base event answer.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "framework/core/PEventSystem.h"
#include "framework/scene/SceneObjectManager.h"
#include "ViewsTestSupport.h"

using engine::SceneObject;
using viewstest::TestRow;

namespace {

constexpr const char* kRowPath = "ViewItem/TestRow";

class BaseItemTest : public ::testing::Test {
protected:
    TestRow* TakeRow() { return SceneObjectManager::Instance().GetObject<TestRow>(kRowPath); }
    TestRow* PlainRow() { return SceneObject::Create("Row", nullptr, true)->AddComponent<TestRow>(); }

    viewstest::ViewsWorld world;
};

TEST_F(BaseItemTest, InitRunsOnceInTheRowsWholeLifeAlsoAcrossPoolRecycling) {
    TestRow* row = TakeRow();
    ASSERT_NE(row, nullptr);
    const engine::InstanceId id = row->sceneObject()->GetInstanceID();
    row->Init();
    row->Init();
    EXPECT_EQ(row->inits, 1);

    row->DestroySelf();
    SceneObjectPool* pool = SceneObjectManager::Instance().FindPool("TestRow");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->FreeCount(), pool->AllCount());  // given back, not destroyed
    world.Step();
    ASSERT_TRUE(engine::Object::IsAlive(id));

    TestRow* again = nullptr;
    for (size_t i = 0; i < pool->AllCount() && !again; ++i) {
        TestRow* taken = TakeRow();
        if (taken->sceneObject()->GetInstanceID() == id) again = taken;
    }
    ASSERT_EQ(again, row);
    EXPECT_TRUE(again->HasInited());
    again->Init();
    EXPECT_EQ(again->inits, 1);
}

TEST_F(BaseItemTest, DestroySelfOfARowOutsideAnyPoolDestroysIt) {
    TestRow* row = PlainRow();
    const engine::InstanceId id = row->sceneObject()->GetInstanceID();
    row->DestroySelf();
    world.Step();
    EXPECT_FALSE(engine::Object::IsAlive(id));
}

TEST_F(BaseItemTest, ShowAndHideRunTheirHooksOnAChangeCountingOutsideSwitches) {
    TestRow* row = PlainRow();
    // A new row is active but not yet shown: the first Show re-syncs and runs no hook.
    row->Show();
    EXPECT_EQ(row->shows, 0);
    EXPECT_TRUE(row->IsShow());
    row->Hide();
    row->Hide();
    EXPECT_EQ(row->hides, 1);
    EXPECT_FALSE(row->sceneObject()->activeSelf());
    row->Show();
    EXPECT_EQ(row->shows, 1);
    row->sceneObject()->SetActive(false);
    row->Show();
    EXPECT_EQ(row->shows, 2);
    EXPECT_TRUE(row->sceneObject()->activeSelf());
}

TEST_F(BaseItemTest, TheBaseEventAnswerIsWhetherTheRowIsActiveInTheHierarchy) {
    SceneObject* list = SceneObject::Create("List", nullptr, true);
    TestRow* row = PlainRow();
    row->sceneObject()->SetParent(list);
    EXPECT_TRUE(row->OnEvent(PEvent{}, PEventInfo{}));
    list->SetActive(false);
    EXPECT_FALSE(row->OnEvent(PEvent{}, PEventInfo{}));
}

// Rows register with the bus themselves and nothing unregisters them: the bus must pass over a row
// destroyed without unregistering.
class ListeningRow : public BaseItem {
public:
    static inline int heard = 0;
    bool OnEvent(PEvent evt, const PEventInfo& info) override {
        ++heard;
        return BaseItem::OnEvent(evt, info);
    }
};

TEST_F(BaseItemTest, ARowDestroyedWithoutUnregisteringIsPassedOverByTheBus) {
    auto* row = SceneObject::Create("Row", nullptr, true)->AddComponent<ListeningRow>();
    PEventSystem::Instance().RegisterEvent(PEvent::CoinChanged, row);
    PEventSystem::Instance().BroadcastEvent(PEvent::CoinChanged, this);
    EXPECT_EQ(ListeningRow::heard, 1);
    row->DestroySelf();
    world.Step();
    PEventSystem::Instance().BroadcastEvent(PEvent::CoinChanged, this);
    EXPECT_EQ(ListeningRow::heard, 1);
}

}  // namespace
