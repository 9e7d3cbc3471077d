// The batched destroy of a large hierarchy: at most 50 destroys a frame, children after their own
// children, the object last; it survives the task manager's StopAllTask.
#include "PoolFixture.h"
#include "engine/core/Ref.h"
#include "framework/core/TaskManager.h"

namespace pooltest {
namespace {

using engine::Ref;
using engine::SceneObject;

class DestroyBigObjTest : public PoolFixture {
protected:
    // 3 children of 40 grandchildren each, under a parent that is rotated and scaled.
    DestroyBigObjTest() {
        holder_ = SceneObject::Create("Holder");
        holder_->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        holder_->transform().SetLocalScale(glm::vec3(2.0f));
        big_ = SceneObject::Create("Big", holder_);
        big_->transform().SetLocalPosition({5.0f, 6.0f, 7.0f});
        for (int c = 0; c < 3; ++c) {
            SceneObject* child = SceneObject::Create("child" + std::to_string(c), big_);
            nodes_.emplace_back(child);
            for (int g = 0; g < 40; ++g)
                nodes_.emplace_back(SceneObject::Create("g" + std::to_string(g), child));
        }
    }

    // Nodes destroyed or asked to be: a destroy asked for takes effect at the end of its frame.
    int Destroyed() const {
        int n = 0;
        for (const Ref<SceneObject>& r : nodes_) n += (!r || r->IsDestroyRequested()) ? 1 : 0;
        return n;
    }

    SceneObject* holder_ = nullptr;
    SceneObject* big_ = nullptr;
    std::vector<Ref<SceneObject>> nodes_;  // child0, its 40 children, child1, its 40, child2, its 40
};

TEST_F(DestroyBigObjTest, FiftyDestroysAFrameThenTheRestAndTheObject) {
    const Ref<SceneObject> big(big_);
    Manager().DestroyBigObj(big_);  // the first batch runs inside the call
    EXPECT_EQ(big_->parent(), nullptr);
    EXPECT_FALSE(big_->activeSelf());
    EXPECT_EQ(big_->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(big_->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(holder_->childCount(), 0u);
    EXPECT_EQ(Destroyed(), 50);
    EXPECT_FALSE(big_->IsDestroyRequested());

    Step();
    EXPECT_EQ(Destroyed(), 100);
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->IsDestroyRequested());
    ASSERT_EQ(big->childCount(), 1u);  // child0, with 22 of its children still to go
    EXPECT_EQ(big->GetChild(0)->childCount(), 22u);

    Step();
    EXPECT_EQ(Destroyed(), 123);
    EXPECT_FALSE(big);
}

TEST_F(DestroyBigObjTest, OrderIsLastChildFirstEachAfterItsChildren) {
    Manager().DestroyBigObj(big_);
    // 50 = the 40 grandchildren of child2, child2 itself, and the last 9 grandchildren of child1.
    auto destroyed = [&](size_t i) { return !nodes_[i] || nodes_[i]->IsDestroyRequested(); };
    EXPECT_TRUE(destroyed(82));   // child2
    EXPECT_FALSE(destroyed(41));  // child1
    for (size_t g = 0; g < 40; ++g) EXPECT_EQ(destroyed(42 + g), g >= 31) << g;
    EXPECT_FALSE(destroyed(1));  // child0's children come last
}

TEST_F(DestroyBigObjTest, SurvivesStopAllTaskAndObjectsDestroyedMeanwhile) {
    engine::Object::DestroyImmediate(nodes_[1].Get());  // one grandchild already gone
    const Ref<SceneObject> big(big_);
    Manager().DestroyBigObj(big_);
    TaskManager::Instance()->StopAllTask();
    Step(2);
    EXPECT_EQ(Destroyed(), 123);
    EXPECT_FALSE(big);
}

TEST_F(DestroyBigObjTest, NullIsIgnored) {
    Manager().DestroyBigObj(nullptr);
    Step();
    EXPECT_EQ(Destroyed(), 0);
}

}  // namespace
}  // namespace pooltest
