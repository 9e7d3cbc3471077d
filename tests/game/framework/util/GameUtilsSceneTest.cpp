// Scene utilities: child lookup, layers, side-by-side layout, grey-out, rectangle size and centre.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/util/GameUtils.h"

namespace {

using engine::SceneObject;

// A text that measures itself (the real metrics come with the interface module).
class MeasuredText : public engine::Text {
public:
    // Starts at 0, which stands for a text with no measured width; a test has to set it before the
    // measured path counts.
    float width = 0.0f;
    float preferredWidth() const override { return width; }
};

// Each test gets a fresh engine and one 750 by 1334 canvas. Element() puts sized children on that
// canvas, the utilities are run on them, and the tests read back the resulting transforms, layers
// or colours.
class GameUtilsSceneTest : public ::testing::Test {
protected:
    GameUtilsSceneTest() {
        canvas_ = SceneObject::Create("Canvas", nullptr, true);
        // The root has no parent to take a size from, so it is set here; children stretched by
        // their anchors depend on it.
        canvas_->rectTransform()->SetRootSize({750.0f, 1334.0f});
    }

    // A centred element of the given rectangle width on the canvas.
    template <class T>
    T* Element(const char* name, float width) {
        SceneObject* obj = SceneObject::Create(name, canvas_, true);
        obj->rectTransform()->SetSizeDelta({width, 40.0f});
        // The x of 999 is far from every expected result, so a layout call that failed to write x
        // would show up. The y of 7 is there to be checked as untouched.
        obj->rectTransform()->SetAnchoredPosition({999.0f, 7.0f});
        return obj->AddComponent<T>();
    }
    // Takes the Graphic base, so images and texts can be read alike.
    static float X(const engine::Graphic* g) { return g->rectTransform()->anchoredPosition().x; }

    engine::Engine engine_;
    SceneObject* canvas_ = nullptr;
};

TEST_F(GameUtilsSceneTest, LookupByPathIncludesInactiveChildren) {
    SceneObject* a = SceneObject::Create("a", canvas_);
    SceneObject* b = SceneObject::Create("b", a);
    // Switched off before the lookups, so each hit on "a/b" below proves that inactive objects are
    // searched too.
    b->SetActive(false);
    auto* image = b->AddComponent<engine::Image>();
    engine::Transform* root = &canvas_->transform();
    EXPECT_EQ(GameUtils::GetSceneObjectByName("a/b", root), b);
    EXPECT_EQ(GameUtils::GetComponentByName<engine::Image>("a/b", root), image);
    // The path resolves, but the object carries no Text: a missing component gives null just as a
    // missing object does.
    EXPECT_EQ(GameUtils::GetComponentByName<engine::Text>("a/b", root), nullptr);
    EXPECT_EQ(GameUtils::GetSceneObjectByName("a/c", root), nullptr);
    EXPECT_EQ(GameUtils::GetSceneObjectByName("a/b", nullptr), nullptr);
    EXPECT_EQ(GameUtils::GetComponentByName<engine::Image>("a/b", nullptr), nullptr);
}

TEST_F(GameUtilsSceneTest, ChangeLayerStopsAtAnObjectAlreadyOnTheLayerUnlessForced) {
    SceneObject* top = SceneObject::Create("top");
    SceneObject* child = SceneObject::Create("child", top);
    SceneObject* hidden = SceneObject::Create("hidden", child);
    // An inactive grandchild shows that the layer walk does not skip switched-off objects.
    hidden->SetActive(false);
    top->SetLayer(5);
    child->SetLayer(3);

    // The top is already on layer 5, so the unforced call ends there: the child keeps 3 and the
    // grandchild keeps its initial 0, although neither matches.
    GameUtils::ChangeLayer(&top->transform(), 5, false);
    EXPECT_EQ(child->layer(), 3);
    EXPECT_EQ(hidden->layer(), 0);

    // With force the same call goes down the whole tree in spite of the matching top.
    GameUtils::ChangeLayer(&top->transform(), 5, true);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(hidden->layer(), 5);

    GameUtils::ChangeLayer(&top->transform(), 8, false);  // a different layer walks without force
    EXPECT_EQ(top->layer(), 8);
    EXPECT_EQ(hidden->layer(), 8);

    GameUtils::ChangeLayer(nullptr, 1, true);  // ignored
}

TEST_F(GameUtilsSceneTest, SideBySideSharesTheSpacingByWidth) {
    // a and c are the two widths; x1 and x2 are the expected anchored x positions of the first and
    // second element.
    struct Case {
        float a, c;
        int spacing, centerX;
        float x1, x2;
    };
    // With e = (a + c) / 2, x1 = centerX + a/2 - e - spacing * a/(a + c) and x2 = centerX + e -
    // c/2 + spacing * c/(a + c). For 100, 300 and 40: e = 200, the spacing splits into 10 and 30,
    // so x1 = 50 - 200 - 10 = -160 and x2 = 200 - 150 + 30 = 80. Two zero widths have no ratio to
    // split by, and the spacing is then halved: -10 and 10.
    for (const Case& k : {Case{100, 100, 20, 0, -60, 60}, Case{100, 300, 40, 0, -160, 80},
                          Case{100, 100, 20, 10, -50, 70}, Case{0, 0, 20, 0, -10, 10}, Case{0, 0, 0, 5, 5, 5}}) {
        auto* first = Element<engine::Image>("first", k.a);
        auto* second = Element<engine::Image>("second", k.c);
        GameUtils::SetUI2Center(first, second, k.spacing, k.centerX);
        EXPECT_FLOAT_EQ(X(first), k.x1) << k.a << " " << k.c;
        EXPECT_FLOAT_EQ(X(second), k.x2) << k.a << " " << k.c;
        EXPECT_FLOAT_EQ(first->rectTransform()->anchoredPosition().y, 7.0f);  // y kept
        // The facing edges are `spacing` apart.
        EXPECT_FLOAT_EQ((X(second) - k.c / 2) - (X(first) + k.a / 2), static_cast<float>(k.spacing));
    }
}

TEST_F(GameUtilsSceneTest, SideBySideTakesATextsOwnWidthAndTheScale) {
    auto* text = Element<MeasuredText>("label", 10);
    auto* icon = Element<engine::Image>("icon", 50);
    // The measured 100 must win over the rectangle's 10. Together with the scaled icon this is the
    // 100, 100, 20 case again, hence -60 and 60.
    text->width = 100;
    icon->rectTransform()->SetLocalScale({2.0f, 1.0f, 1.0f});  // 50 wide, drawn 100 wide
    GameUtils::SetUI2Center(text, icon, 20, 0);
    EXPECT_FLOAT_EQ(X(text), -60);
    EXPECT_FLOAT_EQ(X(icon), 60);

    text->width = 0;  // no measured width: the rectangle's
    GameUtils::SetUI2Center(text, icon, 0, 0);
    EXPECT_FLOAT_EQ(X(text), -50);  // widths 10 and 100: e = 55
    EXPECT_FLOAT_EQ(X(icon), 5);
}

TEST_F(GameUtilsSceneTest, SideBySideWithARectangleFirst) {
    auto* first = Element<engine::Image>("first", 100);
    auto* second = Element<MeasuredText>("second", 10);
    // The measured 300 is used here too, not the rectangle's 10, so a text counts by its own width
    // in second place as well.
    second->width = 300;
    first->rectTransform()->SetLocalScale({0.5f, 1.0f, 1.0f});  // 50
    GameUtils::SetUI2Center(first->rectTransform(), second, 35, 0);
    // Widths 50 and 300 give e = 175, and the spacing of 35 splits 5 to 30. The first lands at
    // -155 and the second at 55, leaving -130 to -95 as the gap.
    EXPECT_FLOAT_EQ(X(first), 25.0f - 175.0f - 5.0f);
    EXPECT_FLOAT_EQ(X(second), 30.0f + 175.0f - 150.0f);
    // The cast gives the null a pointer type, which a bare nullptr would not supply.
    GameUtils::SetUI2Center(static_cast<engine::RectTransform*>(nullptr), second, 35, 0);  // ignored
}

TEST_F(GameUtilsSceneTest, ImageGreyOut) {
    auto* image = Element<engine::Image>("button", 100);
    // The second argument chooses grey or white, the third sets the raycast target; the two are
    // independent, as the grey but still clickable case further down shows.
    GameUtils::SetImageGray(image->sceneObject(), true, false);
    EXPECT_EQ(image->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(image->raycastTarget());
    GameUtils::SetImageGray(image->sceneObject(), false, true);
    EXPECT_EQ(image->color(), engine::Color::White());
    EXPECT_TRUE(image->raycastTarget());
    GameUtils::SetImageGray(image->sceneObject(), true, true);
    EXPECT_TRUE(image->raycastTarget());
    GameUtils::SetImageGray(canvas_, true, false);  // no image: nothing happens
    GameUtils::SetImageGray(nullptr, true, false);
}

TEST_F(GameUtilsSceneTest, RectangleSizeKeepsThePivotPoint) {
    SceneObject* box = SceneObject::Create("box", canvas_, true);
    engine::RectTransform* rt = box->rectTransform();
    // An off-centre pivot makes the check meaningful: growing from 100 to 200 wide has to add 25
    // on the left and 75 on the right for the pivot to stay put.
    rt->SetPivot({0.25f, 0.75f});
    rt->SetSizeDelta({100.0f, 40.0f});
    rt->SetAnchoredPosition({10.0f, -20.0f});
    // Copied before the resize, to compare against afterwards.
    const glm::vec3 pivotBefore = rt->position();
    GameUtils::SetRectTransformSize(rt, {200.0f, 80.0f});
    EXPECT_LT(glm::distance(rt->rect().size(), glm::vec2(200.0f, 80.0f)), 1e-4f);
    EXPECT_LT(glm::distance(rt->position(), pivotBefore), 1e-4f);

    // Stretched over the canvas.
    rt->SetAnchorMin({0.0f, 0.0f});
    // Between full anchors a zero delta already spans 750 by 1334, so writing the wanted size
    // straight into the delta would not give 300 by 300.
    rt->SetAnchorMax({1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    GameUtils::SetRectTransformSize(rt, {300.0f, 300.0f});
    EXPECT_LT(glm::distance(rt->rect().size(), glm::vec2(300.0f, 300.0f)), 1e-3f);
}

TEST_F(GameUtilsSceneTest, RealWorldPositionIsTheRectangleCentre) {
    // Null yields (1, 1, 1), not the origin, so callers cannot recognise it by testing for zero.
    EXPECT_EQ(GameUtils::GetRealWorldPosition(nullptr), glm::vec3(1.0f));
    canvas_->transform().SetLocalPosition({10.0f, 20.0f, 0.0f});
    canvas_->transform().SetLocalScale(glm::vec3(2.0f));
    SceneObject* corner = SceneObject::Create("corner", canvas_, true);
    corner->rectTransform()->SetPivot({0.0f, 0.0f});
    corner->rectTransform()->SetSizeDelta({100.0f, 50.0f});
    // With the pivot in the lower left corner the centre is (50, 25) in canvas units; doubled by
    // the scale and moved by (10, 20) that is (110, 70).
    EXPECT_EQ(GameUtils::GetRealWorldPosition(&corner->transform()), glm::vec3(110.0f, 70.0f, 0.0f));
    // Moving the pivot to the middle makes pivot and centre coincide, so the canvas origin itself
    // comes back.
    corner->rectTransform()->SetPivot({0.5f, 0.5f});
    EXPECT_EQ(GameUtils::GetRealWorldPosition(&corner->transform()), glm::vec3(10.0f, 20.0f, 0.0f));

    SceneObject* plain = SceneObject::Create("plain", canvas_);
    plain->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    // Without a rectangle the plain world position is returned: (1, 2, 3) doubled, then moved by
    // (10, 20, 0).
    EXPECT_EQ(GameUtils::GetRealWorldPosition(&plain->transform()), glm::vec3(12.0f, 24.0f, 6.0f));
    EXPECT_EQ(GameUtils::GetRealWorldPosition(&canvas_->transform()), glm::vec3(10.0f, 20.0f, 0.0f));
}

TEST_F(GameUtilsSceneTest, RandomRangeIncludesBothEnds) {
    // A fixed seed makes the 400 draws repeatable, so seeing both ends of the five possible values
    // does not depend on luck from run to run.
    engine_.SetRandom(std::make_unique<engine::Random>(7u));
    GameUtils utils;
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 400; ++i) {
        const int32_t v = utils.RandomRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawMin |= v == -2;
        sawMax |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawMax);
    EXPECT_EQ(utils.RandomRange(5, 5), 5);
    // An inclusive range ending at INT32_MAX must not be computed as max + 1 in 32 bits, which
    // would overflow.
    EXPECT_EQ(utils.RandomRange(INT32_MAX, INT32_MAX), INT32_MAX);
    for (int i = 0; i < 50; ++i) EXPECT_GE(utils.RandomRange(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);
}

}  // namespace
