// Cached world values against a computation that walks the parents on every call: random trees of
// plain and rectangle transforms take random changes of every kind (local and world setters, new
// parents, sibling order, anchors, pivots, sizes, offsets), with reads in between that clean caches
// at random points, and every read must give the same bits as the walk.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// The uncached layout and transform formulas, applied afresh up the parents.
struct Walk {
    // Answers null both for an object without a parent and for one whose parent is a plain
    // transform, so RectOf and LocalPosition treat the two cases alike.
    static const RectTransform* ParentRect(const Transform& t) {
        const SceneObject* p = t.sceneObject()->parent();
        return p ? p->rectTransform() : nullptr;
    }
    // The rectangle is measured from its own pivot, so its lower corner is minus pivot times size:
    // a size of 400 by 200 with pivot 0.5, 0.5 gives x -200 and y -100. The recursion climbs until
    // a rectangle has no rectangle parent.
    static Rect RectOf(const RectTransform& r) {
        const RectTransform* p = ParentRect(r);
        // A root size counts only without a rectangle parent. Left at zero, it falls through to
        // the general formula with a parent size of zero, where the size is sizeDelta alone.
        if (!p && r.rootSize() != glm::vec2(0.0f)) {
            const glm::vec2 s = r.rootSize();
            return {-r.pivot().x * s.x, -r.pivot().y * s.y, s.x, s.y};
        }
        const glm::vec2 parentSize = p ? RectOf(*p).size() : glm::vec2(0.0f);
        // The anchors take a share of the parent and sizeDelta adds to it: in a parent 400 wide,
        // anchors 0 and 1 with a delta of -20 give 380.
        const glm::vec2 size = parentSize * (r.anchorMax() - r.anchorMin()) + r.sizeDelta();
        return {-r.pivot().x * size.x, -r.pivot().y * size.y, size.x, size.y};
    }
    // A plain transform answers its stored position. A rectangle derives x and y from anchors,
    // pivot and parent size, and takes just z from the stored one.
    static glm::vec3 LocalPosition(const Transform& t) {
        const auto* r = t.sceneObject()->rectTransform();
        if (!r) return t.localPosition();
        glm::vec2 reference(0.0f);
        if (const RectTransform* p = ParentRect(t)) {
            const Rect pr = RectOf(*p);
            // The reference point lies between the anchors at the pivot's fraction: anchors 0.5
            // and 1 with pivot 0.5 give 0.75, which in a parent 400 wide starting at -200 is x
            // 100.
            const glm::vec2 anchorAtPivot = r->anchorMin() + (r->anchorMax() - r->anchorMin()) * r->pivot();
            reference = pr.min() + pr.size() * anchorAtPivot;
        }
        const glm::vec2 p = reference + r->anchoredPosition();
        return {p.x, p.y, t.localPosition().z};
    }
    // Scale applies first, then rotation, then translation. Check compares with ==, so regrouping
    // these products can fail the tests through rounding alone, even where the mathematics agree.
    static glm::mat4 Local(const Transform& t) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition(t));
        m *= glm::mat4_cast(t.localRotation());
        return glm::scale(m, t.localScale());
    }
    static glm::mat4 World(const Transform& t) {
        const Transform* p = t.parent();
        return p ? World(*p) * Local(t) : Local(t);
    }
    static glm::quat Rotation(const Transform& t) {
        const Transform* p = t.parent();
        return p ? Rotation(*p) * t.localRotation() : t.localRotation();
    }
    // Scales multiply component by component and ignore the rotations between them, so this is not
    // read back from the world matrix.
    static glm::vec3 Scale(const Transform& t) {
        const Transform* p = t.parent();
        return p ? Scale(*p) * t.localScale() : t.localScale();
    }
    // The parent's matrix carries the local position; the w of 1 lets its translation take part.
    static glm::vec3 Position(const Transform& t) {
        const Transform* p = t.parent();
        return p ? glm::vec3(World(*p) * glm::vec4(LocalPosition(t), 1.0f)) : LocalPosition(t);
    }
};

// Holds bare pointers to scene objects and destroys none of them, so the engine must outlive the
// tree's use and no change may remove a node.
class RandomTree {
public:
    explicit RandomTree(uint32_t seed) : rng_(seed) {
        for (int i = 0; i < 30; ++i) {
            // The empty test must come first, since Pick needs at least one node. Parents come
            // from earlier nodes, so the starting tree has no loops.
            SceneObject* parent = nodes_.empty() || Chance(0.15f) ? nullptr : Pick();
            nodes_.push_back(SceneObject::Create("n" + std::to_string(i), parent, Chance(0.7f)));
            if (RectTransform* r = nodes_.back()->rectTransform(); r && !parent) r->SetRootSize({750, 1334});
        }
    }

    void Change() {
        SceneObject* obj = Pick();
        Transform& t = obj->transform();
        RectTransform* r = obj->rectTransform();
        // Cases 0 to 6 suit every transform; 7 to 15 go through r and are drawn only when it is
        // not null. A new case must keep this split and adjust both counts.
        switch (Int(r ? 16 : 7)) {
            case 0: t.SetLocalPosition(Vec3(-50, 50)); break;
            case 1: t.SetLocalRotation(glm::quat(glm::radians(Vec3(-180, 180)))); break;
            case 2: t.SetLocalScale(Vec3(0.5f, 2.0f)); break;
            case 3: t.SetPosition(Vec3(-100, 100)); break;
            case 4: t.SetRotation(glm::quat(glm::radians(Vec3(-90, 90)))); break;
            case 5: Reparent(*obj); break;
            case 6: obj->SetSiblingIndex(Int(4)); break;
            // This setter and the next draw from ranges that meet at 0.5, so the pair never puts
            // the minimum anchor above the maximum.
            case 7: r->SetAnchorMin(Vec2(0, 0.5f)); break;
            case 8: r->SetAnchorMax(Vec2(0.5f, 1)); break;
            case 9: r->SetPivot(Vec2(0, 1)); break;
            // The range reaches below zero, so a rectangle whose anchors coincide can get a
            // negative size, which the cache must match too.
            case 10: r->SetSizeDelta(Vec2(-20, 200)); break;
            case 11: r->SetAnchoredPosition(Vec2(-80, 80)); break;
            case 12: r->SetOffsetMin(Vec2(-30, 30)); break;
            case 13: r->SetOffsetMax(Vec2(-30, 30)); break;
            case 14: r->SetInsetAndSizeFromParentEdge(static_cast<RectTransform::Edge>(Int(4)), Float(0, 40), Float(10, 90)); break;
            default: r->SetSizeWithCurrentAnchors(Chance(0.5f), Float(10, 300)); break;
        }
    }

    // Reads one node (which cleans its caches and its ancestors') and checks it against the walk.
    void ReadOne() { Check(*Pick()); }
    // Leaves the values it reads fresh on all nodes. Run after every change, it would hide errors
    // that need several changes on stale caches.
    void CheckAll() {
        for (SceneObject* obj : nodes_) Check(*obj);
    }

private:
    void Reparent(SceneObject& obj) {
        SceneObject* to = Chance(0.2f) ? nullptr : Pick();
        // Hanging an object under its own descendant would close a loop, and the walk up the
        // parents would never end.
        if (to && to->IsChildOf(&obj)) return;
        obj.SetParent(to, Chance(0.5f));
    }

    static void Check(const SceneObject& obj) {
        SCOPED_TRACE(obj.GetPath());
        const Transform& t = obj.transform();
        EXPECT_TRUE(t.localToWorldMatrix() == Walk::World(t));
        EXPECT_TRUE(t.position() == Walk::Position(t));
        EXPECT_TRUE(t.rotation() == Walk::Rotation(t));
        EXPECT_TRUE(t.lossyScale() == Walk::Scale(t));
        EXPECT_TRUE(t.localPosition() == Walk::LocalPosition(t));
        if (const RectTransform* r = obj.rectTransform()) {
            EXPECT_TRUE(r->rect() == Walk::RectOf(*r));
        }
    }

    SceneObject* Pick() { return nodes_[static_cast<size_t>(Int(static_cast<int>(nodes_.size())))]; }
    // Both ends of the distribution are inclusive, hence below - 1; below must be at least 1.
    int Int(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng_); }
    float Float(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    bool Chance(float p) { return Float(0, 1) < p; }
    // Braces evaluate their elements left to right, so x is drawn before y and a seed gives a
    // repeatable sequence.
    glm::vec2 Vec2(float lo, float hi) { return {Float(lo, hi), Float(lo, hi)}; }
    glm::vec3 Vec3(float lo, float hi) { return {Float(lo, hi), Float(lo, hi), Float(lo, hi)}; }

    std::mt19937 rng_;
    std::vector<SceneObject*> nodes_;
};

TEST(TransformCacheTest, RandomChangesOfRandomTreesReadTheSameAsAWalkUpTheParents) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine engine;
        RandomTree tree(seed);
        tree.CheckAll();
        for (int step = 0; step < 400 && !::testing::Test::HasFailure(); ++step) {
            tree.Change();
            // Reads follow steps 0, 3, 6 and so on, so up to three changes pile up between them.
            // The full check follows steps 49, 99, up to 399.
            if (step % 3 == 0) tree.ReadOne();
            if (step % 50 == 49) tree.CheckAll();
        }
        // After a full run step 399 has just checked everything, so this pass reads the same
        // values again with no change in between.
        tree.CheckAll();
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(TransformCacheTest, AChildReadBeforeItsParentMovesFollowsTheParent) {
    Engine engine;
    SceneObject* parent = SceneObject::Create("parent", nullptr, true);
    parent->rectTransform()->SetRootSize({400, 200});
    SceneObject* child = SceneObject::Create("child", parent, true);
    child->rectTransform()->SetAnchorMin({0, 0});
    child->rectTransform()->SetAnchorMax({1, 1});
    child->rectTransform()->SetSizeDelta({0, 0});
    // These first reads matter: they give the caches something to hold, which the parent's changes
    // below must then make stale.
    EXPECT_EQ(child->rectTransform()->rect().width, 400.0f);
    EXPECT_EQ(child->transform().position(), glm::vec3(0.0f));
    parent->transform().SetLocalPosition({10, 20, 0});
    parent->rectTransform()->SetRootSize({300, 100});
    EXPECT_EQ(child->rectTransform()->rect().width, 300.0f);
    // Parent and child share a pivot, so the child's reference stays on the parent's pivot at any
    // size: with 0.5, -200 + 400 * 0.5 and -150 + 300 * 0.5 are both 0.
    EXPECT_EQ(child->transform().position(), glm::vec3(10, 20, 0));
    SceneObject* other = SceneObject::Create("other");
    other->transform().SetLocalPosition({1, 2, 3});
    child->SetParent(other, false);
    EXPECT_EQ(child->rectTransform()->rect().width, 0.0f);  // a plain parent has no rectangle
    EXPECT_EQ(child->transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
