// Sorting groups: the nearest enabled group, the key chain from the outermost group, and their order.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/SortingLayers.h"
#include "engine/render/SortingGroup.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::SceneObject;
using engine::SortingGroup;
using engine::SortingKey;

class SortingGroupTest : public ::testing::Test {
protected:
    // Bands order by registration after the default one: Default, Ground, Actors. The engine is a
    // member, so it exists before this body runs and before a test creates objects.
    SortingGroupTest() {
        engine::SortingLayers::Register("Ground");
        engine::SortingLayers::Register("Actors");
    }
    static SortingGroup* Group(SceneObject* obj, const char* layer, int order) {
        auto* g = obj->AddComponent<SortingGroup>();
        g->sortingLayerName = layer;
        g->sortingOrder = order;
        return g;
    }
    engine::Engine engine_;
};

TEST_F(SortingGroupTest, KeysOrderByBandThenOrder) {
    EXPECT_LT(SortingKey::Of("Default", 100), SortingKey::Of("Ground", -5));
    EXPECT_LT(SortingKey::Of("Ground", 1), SortingKey::Of("Ground", 2));
    EXPECT_LT(SortingKey::Of("Ground", 9), SortingKey::Of("Actors", 0));
    // An unregistered name counts as the default band.
    EXPECT_EQ(SortingKey::Of("NoSuchBand", 3), SortingKey::Of("Default", 3));
}

// The wheel has no group of its own, so the results come from its ancestors. The chain lists the
// outermost group first: school, then car.
TEST_F(SortingGroupTest, NearestAndChainSkipDisabledGroups) {
    SceneObject* school = SceneObject::Create("School");
    SceneObject* car = SceneObject::Create("Car", school);
    SceneObject* wheel = SceneObject::Create("Wheel", car);
    SortingGroup* outer = Group(school, "Ground", 4);
    SortingGroup* inner = Group(car, "Actors", 2);

    EXPECT_EQ(SortingGroup::Nearest(*wheel), inner);
    std::vector<SortingKey> chain;
    SortingGroup::KeyChain(*wheel, chain);
    EXPECT_EQ(chain, (std::vector<SortingKey>{outer->key(), inner->key()}));

    // A disabled group is skipped, not treated as the end of the walk: the search goes on up to
    // the school.
    inner->SetEnabled(false);
    EXPECT_EQ(SortingGroup::Nearest(*wheel), outer);
    SortingGroup::KeyChain(*wheel, chain);  // reused: the old content is replaced
    EXPECT_EQ(chain, (std::vector<SortingKey>{outer->key()}));

    outer->SetEnabled(false);
    EXPECT_EQ(SortingGroup::Nearest(*wheel), nullptr);
    SortingGroup::KeyChain(*wheel, chain);
    EXPECT_TRUE(chain.empty());
}

TEST_F(SortingGroupTest, EverythingInAGroupDrawsAsOneBlock) {
    // Two groups in one band; a member with a high order of its own stays inside its group's block.
    SceneObject* back = SceneObject::Create("Back");
    SceneObject* front = SceneObject::Create("Front");
    Group(back, "Ground", 1);
    Group(front, "Ground", 2);
    SceneObject* backTop = SceneObject::Create("BackTop", back);
    SceneObject* frontBottom = SceneObject::Create("FrontBottom", front);

    // A thing's own key comes last, after the keys of the groups around it, and vectors compare
    // element by element from the front.
    auto drawKey = [](SceneObject* obj, SortingKey own) {
        std::vector<SortingKey> chain;
        SortingGroup::KeyChain(*obj, chain);
        chain.push_back(own);
        return chain;
    };
    // The first elements, Ground 1 and Ground 2, already decide, so the members' own keys are not
    // reached. Compared alone, Actors 999 would come after Default -999 and the order would flip.
    EXPECT_LT(drawKey(backTop, SortingKey::Of("Actors", 999)),
              drawKey(frontBottom, SortingKey::Of("Default", -999)));
}

}  // namespace
