// The rows of the scene-anchored pop-ups on the real scene and templates: the subject-passed badge's
// life, the invisible tap area and the one-use story button, each taken from its pool, tapped through
// the event system and given back.
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "../../simulation/SchoolFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/scene/SceneObjectManager.h"
#include "framework/scene/SceneObjectPool.h"
#include "framework/ui/UIManager.h"
#include "framework/util/BehaviourExtend.h"
#include "screens/main/AssistClickItem.h"
#include "screens/main/CarSubjectItem.h"
#include "screens/main/InteractiveItem.h"

using namespace simtest;

namespace {

class ScenePopRowsTest : public SchoolFixture {
protected:
    void SetUp() override { Boot(); }

    template <class T>
    T* Take(const char* path) {
        T* row = SceneObjectManager::Instance().GetObject<T>(path);
        if (row) BehaviourExtend::SetRoot(row->sceneObject(), UIManager::Instance().AssistRt(), true);
        return row;
    }
    static bool BackInPool(const engine::Component* row) {
        return !row->sceneObject()->activeSelf() && row->transform().parent() == SceneObjectPool::GopRoot();
    }
    void TapOn(const engine::Component* row) {
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(
            engine::RectTransformUtility::ScreenCenter(*row->sceneObject()->rectTransform()));
        Step(1);
    }
    // A point of the school that the 3D camera sees, and where it lands on the interface.
    glm::vec2 Converted(const glm::vec3& world, const glm::vec3& offset) {
        glm::vec2 local{0.0f};
        EXPECT_TRUE(UIManager::Instance().TryConvertToLocalPosition(world, offset, ECameraType::e3D, local));
        return local;
    }
};

TEST_F(ScenePopRowsTest, TheBadgeGrowsSwellsRisesAndGoesBackToItsPool) {
    auto* badge = Take<CarSubjectItem>("ViewItem/CarSubjectItem");
    ASSERT_NE(badge, nullptr);
    const glm::vec3 carPos = Ctrl().GetDropPoint(2)->transform().position();
    badge->SetData(carPos, "SubjectPass$kemu3");

    AtlasImage* top = badge->TopImg();
    AtlasImage* bottom = badge->BottomImg();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(badge->sceneObject()->activeSelf());
    EXPECT_EQ(top->spriteName(), "kemu3");
    EXPECT_EQ(bottom->spriteName(), "kemu3");
    EXPECT_EQ(top->transform().localScale(), glm::vec3(0.0f));
    const glm::vec2 placed = Converted(carPos, {0, 3, 0});
    EXPECT_FLOAT_EQ(badge->CachedRect()->anchoredPosition().x, placed.x);
    EXPECT_FLOAT_EQ(badge->CachedRect()->anchoredPosition().y, placed.y);

    StepSeconds(0.35f);  // grown in
    EXPECT_NEAR(bottom->transform().localScale().x, 1.0f, 1e-4f);
    // The top swells and fades; the bottom waits for it.
    ASSERT_TRUE(StepUntil([&] { return top->transform().localScale().x >= 1.5f - 1e-4f; }, 0.4f));
    EXPECT_NEAR(top->color().a, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bottom->color().a, 1.0f);
    EXPECT_FLOAT_EQ(bottom->CachedRect()->anchoredPosition().y, 0.0f);
    EXPECT_TRUE(badge->IsLiving());
    // Then the bottom rises and fades, and the badge goes back.
    ASSERT_TRUE(StepUntil([&] { return BackInPool(badge); }, 0.45f));
    EXPECT_NEAR(bottom->CachedRect()->anchoredPosition().y, CarSubjectItem::kRiseY, 1e-3f);
    EXPECT_NEAR(bottom->color().a, 0.0f, 1e-4f);
    EXPECT_FALSE(badge->IsLiving());

    // Taken again, the same badge starts over from nothing: no scale, opaque, at rest.
    auto* again = Take<CarSubjectItem>("ViewItem/CarSubjectItem");
    ASSERT_EQ(again, badge);
    again->SetData(carPos, "SubjectPass$kemu2");
    EXPECT_EQ(bottom->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(bottom->color().a, 1.0f);
    EXPECT_FLOAT_EQ(bottom->CachedRect()->anchoredPosition().y, 0.0f);
    EXPECT_EQ(top->spriteName(), "kemu2");
    EXPECT_TRUE(Errors().empty()) << Errors();
}

TEST_F(ScenePopRowsTest, TheTapAreaCoversItsSizeRunsItsHandlerAndForgetsItInThePool) {
    auto* area = Take<AssistClickItem>("ViewItem/AssistClickItem");
    ASSERT_NE(area, nullptr);
    area->Init();
    area->Show();
    int taps = 0;
    area->SetClickHandler(engine::Action::FromLambda([&] { ++taps; }, area));
    area->SetSize(180, 60);
    EXPECT_EQ(area->CachedRect()->sizeDelta(), glm::vec2(180, 60));
    ASSERT_NE(area->Polygon(), nullptr);
    const std::vector<glm::vec2> corners{{-90, -30}, {90, -30}, {90, 30}, {-90, 30}};
    EXPECT_EQ(area->Polygon()->polygon()->points(), corners);

    TapOn(area);
    EXPECT_EQ(taps, 1);

    // Back in the pool and out again: the next user's area has no handler of the last one.
    SceneObjectManager::Instance().DestroyObject(area->sceneObject(), true, false);
    auto* again = Take<AssistClickItem>("ViewItem/AssistClickItem");
    ASSERT_EQ(again, area);
    again->Init();
    again->Show();
    TapOn(again);
    EXPECT_EQ(taps, 1);
}

TEST_F(ScenePopRowsTest, TheStoryButtonSitsOverItsPlaceAndRunsItsActionOnce) {
    auto* button = Take<InteractiveItem>("ViewItem/InteractiveItem");
    ASSERT_NE(button, nullptr);
    const glm::vec3 place = Ctrl().GetDropPoint(3)->transform().position();
    int runs = 0;
    button->SetData({std::any(place), std::any(InteractiveItem::ClickAction([&] { ++runs; }))});
    button->Show();
    const glm::vec2 placed = Converted(place, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(button->CachedRect()->anchoredPosition().x, placed.x);
    EXPECT_FLOAT_EQ(button->CachedRect()->anchoredPosition().y, placed.y);

    TapOn(button);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(BackInPool(button));

    // Without parameters it is only initialised: no action, and a tap just gives it back.
    auto* bare = Take<InteractiveItem>("ViewItem/InteractiveItem");
    ASSERT_EQ(bare, button);
    bare->SetData({});
    bare->Show();
    EXPECT_FALSE(bare->HasAction());
    TapOn(bare);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(BackInPool(bare));
}

}  // namespace
