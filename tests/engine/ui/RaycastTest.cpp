// The graphic ray cast: which graphic is topmost under a point, and what keeps a graphic from being hit.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Builds small stacks of boxes and asks the event system what lies under a point, comparing names
// in hit order. HitsAt takes canvas coordinates measured from the centre and turns them into a
// screen point before casting. Most tests change one setting at a time and cast again at the same
// point, so a changed list comes from that setting.
class RaycastTest : public testui::UiScene {
protected:
    // The names of everything hit at `centre`, topmost first.
    std::vector<std::string> HitsAt(glm::vec2 centre) {
        std::vector<RaycastResult> hits;
        eventSystem->RaycastAll(ScreenAt(centre), hits);
        std::vector<std::string> names;
        for (const RaycastResult& h : hits) names.push_back(h.object->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    SceneObject* back = Box("back", nullptr, {0, 0}, {300, 300});
    Box("backChild", back, {0, 0}, {100, 100});
    Box("front", nullptr, {50, 0}, {100, 100});
    // The point lies on the right edge of backChild, which spans -50 to 50, so this also counts on
    // an edge being inside. The later sibling front beats both back and its child.
    EXPECT_EQ(HitsAt({50, 0}), (Names{"front", "backChild", "back"}));
    EXPECT_EQ(HitsAt({-120, 0}), (Names{"back"}));
    EXPECT_EQ(HitsAt({0, 400}), Names{});
}

TEST_F(RaycastTest, NestedCanvasesSortByTheirOwnPlaceOnlyWhenOverriding) {
    SceneObject* lifted = Box("lifted", nullptr, {0, 0}, {100, 100});
    Box("cover", nullptr, {0, 0}, {200, 200});
    EXPECT_EQ(HitsAt({0, 0}), (Names{"cover", "lifted"}));

    // A nested canvas takes its graphics away from the parent canvas's ray-caster, so lifted stays
    // out of reach until it has one of its own.
    auto* nested = lifted->AddComponent<Canvas>();
    EXPECT_EQ(HitsAt({0, 0}), (Names{"cover"})) << "a canvas without its own ray-caster takes no touches";
    lifted->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitsAt({0, 0}), (Names{"cover", "lifted"})) << "without override it keeps its place in the hierarchy";
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(999);
    EXPECT_EQ(HitsAt({0, 0}), (Names{"lifted", "cover"}));
    // With override on, the order decides even against the hierarchy, so a negative order puts the
    // box under cover.
    nested->SetSortingOrder(-1);
    EXPECT_EQ(HitsAt({0, 0}), (Names{"cover", "lifted"}));
}

TEST_F(RaycastTest, RootCanvasesSortByOrder) {
    SceneObject* other = SceneObject::Create("Other", nullptr, true);
    auto* second = other->AddComponent<Canvas>();
    other->AddComponent<GraphicRaycaster>();
    Box("popup", other, {0, 0}, {100, 100});
    Box("base", nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(HitsAt({0, 0}), (Names{"popup", "base"})) << "equal order: the later enabled canvas is on top";
    second->SetSortingOrder(-5);
    EXPECT_EQ(HitsAt({0, 0}), (Names{"base", "popup"}));
}

TEST_F(RaycastTest, TargetFlagGroupsMasksAndFiltersRefuseHits) {
    // The panel has no graphic of its own, so it never appears in the hits and only passes its
    // groups down to the button.
    SceneObject* panel = Box("panel", nullptr, {0, 0}, {400, 400}, false);
    SceneObject* button = Box("button", panel, {0, 0}, {100, 100});
    EXPECT_EQ(HitsAt({0, 0}), (Names{"button"}));

    button->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitsAt({0, 0}), Names{});
    button->GetComponent<Image>()->SetRaycastTarget(true);

    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->blocksRaycasts = false;
    EXPECT_EQ(HitsAt({0, 0}), Names{});
    auto* inner = button->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_EQ(HitsAt({0, 0}), (Names{"button"})) << "a group that ignores its parents shields from them";
    // Ignoring the parents does not switch off the group's own flag.
    inner->blocksRaycasts = false;
    EXPECT_EQ(HitsAt({0, 0}), Names{});
    // A disabled group has no say. Both must be off here: with only the inner one disabled, the
    // outer group would block the button again.
    inner->SetEnabled(false);
    outer->SetEnabled(false);
    EXPECT_EQ(HitsAt({0, 0}), (Names{"button"}));

    SceneObject* window = Box("window", nullptr, {0, 0}, {100, 100}, false);
    window->AddComponent<RectMask2D>();
    Box("wide", window, {0, 0}, {300, 100});
    // The point is inside wide, which spans -150 to 150, but the mask on its parent ends at 50.
    // The button ends at 50 too, so nothing is left to hit.
    EXPECT_EQ(HitsAt({120, 0}), Names{}) << "outside the mask";
    EXPECT_EQ(HitsAt({20, 0}), (Names{"wide", "button"}));

    button->SetActive(false);
    EXPECT_EQ(HitsAt({20, 0}), (Names{"wide"}));
}

// A hit area shaped as the left half of its rectangle.
class LeftHalfImage : public Image {
public:
    // Asked on top of the rectangle test. Both sides of the comparison are in screen pixels, and
    // the camera is not used.
    bool IsRaycastLocationValid(glm::vec2 screen, const Camera*) const override {
        return screen.x < RectTransformUtility::ScreenCenter(*rectTransform()).x;
    }
};

TEST_F(RaycastTest, CustomHitTestsShapeTheTarget) {
    // Made without the default Image, so that the shaped one is the object's only graphic.
    SceneObject* o = Box("shaped", nullptr, {0, 0}, {200, 100}, false);
    o->AddComponent<LeftHalfImage>();
    EXPECT_EQ(HitsAt({-50, 0}), (Names{"shaped"}));
    EXPECT_EQ(HitsAt({50, 0}), Names{});
}

TEST_F(RaycastTest, GroupsAlphaReachesTheDrawColour) {
    SceneObject* panel = Box("panel", nullptr, {0, 0}, {400, 400}, false);
    SceneObject* icon = Box("icon", panel, {0, 0}, {10, 10});
    icon->GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    icon->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The colour's own alpha is multiplied by every group above it: 0.5 * 0.5 * 0.5 = 0.125.
    // Ignoring the parents takes the panel's factor out and gives 0.25.
    EXPECT_FLOAT_EQ(icon->GetComponent<Image>()->drawColor().a, 0.125f);
    icon->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(icon->GetComponent<Image>()->drawColor().a, 0.25f);
}

}  // namespace
}  // namespace engine
