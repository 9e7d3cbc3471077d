// The highlight mask on the real overlay: the plain rectangle until aimed, the circular hole's mesh
// (points raised to a multiple of 4, the circle through the hole's corners), the hole's size parameter,
// the quadrilateral hole, and no rebuild when aimed again at an unmoved target.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "framework/scene/CameraManager.h"
#include "game/screens/main/HudFixture.h"
#include "guide/GuideHighlightMask.h"
#include "guide/UIGuide.h"

namespace {

// Aims the overlay's highlight mask with SetTarget and reads back the mesh, hole corners and
// border size that result. SetUp opens the HUD, shows the overlay, takes the mask from it, picks
// the boost button as target and lets one frame pass. Cases that need another point count or hole
// shape set that field before their first SetTarget, so the first aimed mesh is built with it.
class GuideHighlightMaskTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        hud = OpenHud();
        ASSERT_NE(hud, nullptr);
        overlay = UIManager::Instance().AddView<UIGuide>();
        ASSERT_NE(overlay, nullptr);
        overlay->Init();
        overlay->Show();
        mask = overlay->HighlightMask();
        ASSERT_NE(mask, nullptr);
        target = At(hud, "Bottom/BoostBtn")->rectTransform();
        Step(1);
    }
    UIMain* hud = nullptr;
    UIGuide* overlay = nullptr;
    GuideHighlightMask* mask = nullptr;
    engine::RectTransform* target = nullptr;
};

TEST_F(GuideHighlightMaskTest, UnaimedItDrawsThePlainRectangle) {
    EXPECT_EQ(mask->mesh().currentVertCount(), 4);
    mask->SetTarget(nullptr, ECameraType::e2D, "");
    EXPECT_EQ(mask->mesh().currentVertCount(), 4) << "without a target the hole closes";
}

// The 24 ring points take indices 0 to 23 and the 4 outer corners follow from 24, which makes 28
// vertices. The ring runs clockwise from the top, so a quarter turn is 6 points.
TEST_F(GuideHighlightMaskTest, ACircularHoleOf24PointsHas28VerticesAndTrianglesThroughTheHolesCorners) {
    ASSERT_EQ(mask->CirclePointCount, UIGuide::kCirclePoints);
    mask->SetTarget(target, ECameraType::e2D, "");
    const engine::VertexHelper& mesh = mask->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 28);
    EXPECT_EQ(mesh.currentIndexCount(), 28 * 3);
    // Half the hole's diagonal is the smallest radius that leaves no corner covered: a hole of 60
    // by 80 would need 50.
    EXPECT_FLOAT_EQ(mask->CircleR, glm::length(mask->LeftTop() - mask->RightBottom()) * 0.5f);
    EXPECT_NEAR(mask->CircleR, glm::length(target->rect().size()) * 0.5f, 1.0f);
    const glm::vec3 centre = (mesh.vertex(0).position + mesh.vertex(12).position) * 0.5f;
    EXPECT_GT(mesh.vertex(0).position.y, centre.y) << "vertex 0 is the top";
    EXPECT_GT(mesh.vertex(6).position.x, centre.x) << "vertex 6 is the right";
    EXPECT_LT(mesh.vertex(12).position.y, centre.y) << "vertex 12 is the bottom";
    EXPECT_LT(mesh.vertex(18).position.x, centre.x) << "vertex 18 is the left";
    // The first triangle joins outer corners 24 and 25 to ring point 0, and the last index is 0
    // again, so the fill closes where it began.
    EXPECT_EQ(mesh.indices()[0], 24u);
    EXPECT_EQ(mesh.indices()[1], 25u);
    EXPECT_EQ(mesh.indices()[2], 0u);
    EXPECT_EQ(mesh.indices().back(), 0u);
    // The hole sits on the button: its centre projects onto the button's centre on the screen.
    const engine::Camera* ui = CameraManager::Instance().GetCamera(ECameraType::e2D);
    // Mesh vertices are in the mask's local space, so the centre goes to world and then to screen
    // before it can be compared with the button.
    const glm::vec3 world = mask->rectTransform()->TransformPoint(centre);
    const glm::vec2 onScreen(ui->WorldToScreenPoint(world));
    const glm::vec2 button = engine::RectTransformUtility::ScreenCenter(*target);
    EXPECT_NEAR(onScreen.x, button.x, 2.0f);
    EXPECT_NEAR(onScreen.y, button.y, 2.0f);
}

// The raised count is written back to the field: 30 becomes 32, and 32 ring points plus 4 corners
// give 36 vertices.
TEST_F(GuideHighlightMaskTest, ThirtyPointsAreRaisedToThirtyTwoOnTheFirstBuild) {
    mask->CirclePointCount = 30;
    mask->SetTarget(target, ECameraType::e2D, "");
    EXPECT_EQ(mask->mesh().currentVertCount(), 36);
    EXPECT_EQ(mask->CirclePointCount, 32);
}

// The calls build on each other: "120" must leave the 100 by 80 set just before, while an empty
// parameter goes back to the target's own size.
TEST_F(GuideHighlightMaskTest, TheSizeParameterSetsTheHoleOnlyWithTwoIntegers) {
    mask->SetTarget(target, ECameraType::e2D, "100,80");
    EXPECT_EQ(mask->Border()->sizeDelta(), glm::vec2(100.0f, 80.0f));
    mask->SetTarget(target, ECameraType::e2D, "120");
    EXPECT_EQ(mask->Border()->sizeDelta(), glm::vec2(100.0f, 80.0f)) << "one number keeps the size";
    mask->SetTarget(target, ECameraType::e2D, "");
    EXPECT_EQ(mask->Border()->sizeDelta(), target->rect().size());
}

TEST_F(GuideHighlightMaskTest, AQuadrilateralHoleUsesTheCornersAndAimingAgainRebuildsNothing) {
    mask->IsCircle = false;
    mask->SetTarget(target, ECameraType::e2D, "");
    const engine::VertexHelper& mesh = mask->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 8);
    EXPECT_EQ(mesh.currentIndexCount(), 24);
    EXPECT_EQ(glm::vec2(mesh.vertex(4).position), mask->LeftTop());
    EXPECT_EQ(glm::vec2(mesh.vertex(6).position), mask->RightBottom());
    // The version is read after the first build, and mesh() is called once more so that a pending
    // rebuild would run and change it.
    const uint64_t version = mask->meshVersion();
    mask->SetTarget(target, ECameraType::e2D, "");
    mask->mesh();
    EXPECT_EQ(mask->meshVersion(), version);
}

}  // namespace
