// Anchor/pivot layout against hand-computed cases, edge insets, corners, and screen <-> rectangle maps.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using testui::UiScene;

// Compares within a thousandth, as the values pass through several float transforms. The label
// tells which case failed, since the reported line is the one in this helper.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One row of the layout table: the five values that are set on the rectangle, then the four that
// must come out of them.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The size is the span between the anchors plus sizeDelta. In "middle half, pivot right" the
    // anchors cover half of 400, so the width is 200 + 10 = 210. The pivot of 1 refers to the
    // right anchor at x 100, and with -5 the local x is 95. The offsets are the edges measured
    // from their anchors: -5 - 10 = -15 on the left and -5 on the right.
    glm::vec2 size, localPosition, offsetMin, offsetMax;
};

// The parent is a 400 x 300 panel centred on the canvas: its rectangle runs from (-200, -150).
const LayoutCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 260}, {0, 0}, {10, 20}, {-10, -20}},
    {"top-left", {0, 1}, {0, 1}, {0, 1}, {15, -25}, {60, 40}, {60, 40}, {-185, 125}, {15, -65}, {75, -25}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {400, 80}, {0, -140}, {0, 10}, {0, 90}},
    {"middle half, pivot right", {0.25f, 0.5f}, {0.75f, 0.5f}, {1, 0}, {-5, 0}, {10, 30}, {210, 30}, {95, 0}, {-15, 0},
     {-5, 30}},
};

class RectTransformLayoutTest : public UiScene {
protected:
    // The panel sits in the middle of the canvas at scale 1, so a local position in it is also an
    // offset in pixels from the screen's centre.
    RectTransformLayoutTest() { panel = Box("Panel", nullptr, {0, 0}, {400, 300}); }
    SceneObject* panel;
};

TEST_F(RectTransformLayoutTest, MatchesTheAnchorPivotModel) {
    for (const LayoutCase& c : kCases) {
        // The box starts at zero size and place; every value that matters is then set from the
        // table.
        RectTransform* rt = Box(c.name, panel, {0, 0}, {0, 0})->rectTransform();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        ExpectVec(rt->rect().size(), c.size, c.name);
        // The rectangle is measured from the pivot, which is its origin. For "stretched", 380 x
        // 260 around a centred pivot starts at (-190, -130).
        ExpectVec(rt->rect().min(), -c.pivot * c.size, c.name);
        ExpectVec(glm::vec2(rt->localPosition()), c.localPosition, c.name);
        ExpectVec(rt->offsetMin(), c.offsetMin, c.name);
        ExpectVec(rt->offsetMax(), c.offsetMax, c.name);
        // The lower-left corner on the screen: the canvas centre is at (375, 667) at scale 1.
        const glm::vec3 lowerLeft = rt->GetWorldCorners()[0];
        // For "top-left" this gives x 375 - 185 = 190 and y 667 + 125 - 40 = 752, as the pivot at
        // the top puts the lower edge a full height below it.
        ExpectVec(glm::vec2(lowerLeft), glm::vec2(375, 667) + c.localPosition - c.pivot * c.size, c.name);
    }
}

TEST_F(RectTransformLayoutTest, OffsetSettersKeepTheOtherCorner) {
    RectTransform* rt = Box("child", panel, {10, 20}, {100, 50})->rectTransform();
    // With a pivot off the centre, moving one corner has to change both the size and the anchored
    // position, in unequal shares on the two axes. A centred pivot would hide a mix-up of the two.
    rt->SetPivot({0.25f, 0.75f});
    const glm::vec3 upperRight = rt->GetWorldCorners()[2];
    rt->SetOffsetMin({-100, -100});
    ExpectVec(rt->offsetMin(), {-100, -100}, "offsetMin");
    // World corners run clockwise from the lower left, so index 2 is the upper right, the corner
    // that setting offsetMin must leave alone.
    ExpectVec(glm::vec2(rt->GetWorldCorners()[2]), glm::vec2(upperRight), "upper-right kept");
    const glm::vec3 lowerLeft = rt->GetWorldCorners()[0];
    rt->SetOffsetMax({120, 90});
    ExpectVec(rt->offsetMax(), {120, 90}, "offsetMax");
    ExpectVec(glm::vec2(rt->GetWorldCorners()[0]), glm::vec2(lowerLeft), "lower-left kept");
}

TEST_F(RectTransformLayoutTest, InsetFromEachParentEdge) {
    struct EdgeCase {
        RectTransform::Edge edge;
        float inset, size;
        int axis;
        // The panel runs from -200 to 200 across and from -150 to 150 up. Left gives -200 + 10 =
        // -190. Right counts the child's size as well: 200 - 10 - 50 = 140. Likewise Top gives 150
        // - 20 - 40 = 90.
        float expectedMin;  // the child's lower edge on that axis in the panel's space
    };
    const EdgeCase cases[] = {{RectTransform::Edge::Left, 10, 50, 0, -190},
                              {RectTransform::Edge::Right, 10, 50, 0, 140},
                              {RectTransform::Edge::Bottom, 20, 40, 1, -130},
                              {RectTransform::Edge::Top, 20, 40, 1, 90}};
    for (const EdgeCase& c : cases) {
        RectTransform* rt = Box("edge", panel, {0, 0}, {30, 30})->rectTransform();
        // The inset is to the child's edge and not its pivot, so an uneven pivot shows whether the
        // setter makes up for it.
        rt->SetPivot({0.3f, 0.6f});
        rt->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
        // The local position is that of the pivot; adding the rectangle's minimum, which is
        // negative here, gives the lower edge.
        const float lower = rt->localPosition()[c.axis] + rt->rect().min()[c.axis];
        EXPECT_NEAR(lower, c.expectedMin, 1e-3f) << static_cast<int>(c.edge);
        EXPECT_NEAR(rt->rect().size()[c.axis], c.size, 1e-3f);
    }
}

TEST_F(RectTransformLayoutTest, UnderAPlainParentTheAnchoredPositionIsTheLocalPosition) {
    // This parent has no rectangle, so there is nothing for the anchors to refer to and the two
    // positions agree in x and y. Depth belongs to the local position alone, which is why the 7
    // does not come back below.
    SceneObject* plain = SceneObject::Create("plain");
    SceneObject* child = SceneObject::Create("child", plain, true);
    child->rectTransform()->SetAnchoredPosition({30, 40});
    EXPECT_EQ(child->rectTransform()->localPosition(), glm::vec3(30, 40, 0));
    child->rectTransform()->SetLocalPosition({-5, 6, 7});
    EXPECT_EQ(child->rectTransform()->anchoredPosition(), glm::vec2(-5, 6));
}

TEST_F(RectTransformLayoutTest, ScreenPointsMapIntoScaledAndRotatedRectangles) {
    RectTransform* rt = Box("child", panel, {100, 0}, {100, 50})->rectTransform();
    rt->SetLocalScale({2, 2, 1});
    glm::vec2 local;
    // At scale 2 the offset of (40, 10) pixels from the child's centre halves to (20, 5) in its
    // own units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, ScreenAt({100 + 40, 10}), nullptr, local));
    ExpectVec(local, {20, 5}, "scaled");
    // The scaled child is 200 wide and reaches 100 to either side of its centre, so 90 is inside
    // and 110 outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, ScreenAt({100 + 90, 0}), nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, ScreenAt({100 + 110, 0}), nullptr));

    rt->SetLocalEulerAngles({0, 0, 90});
    // After a quarter turn the child's x axis points up the screen, so 80 pixels up become 40
    // along x.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, ScreenAt({100, 80}), nullptr, local));
    ExpectVec(local, {40, 0}, "rotated a quarter turn");
    const Rect screen = RectTransformUtility::ScreenRect(*rt, nullptr);
    // The bounds are taken after the turn: 200 x 100 on the screen has become 100 x 200.
    ExpectVec(screen.size(), {100, 200}, "screen bounds of the turned rectangle");
}

TEST_F(RectTransformLayoutTest, ACameraCanvasFillsTheCamerasView) {
    SceneObject* camObject = SceneObject::Create("UICamera");
    // The plane distance of 10 set below, from a camera at z -10, puts the canvas at z 0.
    camObject->transform().SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the height of the view, so ten world units cover the 1334
    // pixels of the screen.
    camera->SetOrthographicSize(5.0f);
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10.0f);
    // Applies the new mode, camera and distance at once, so the corners can be read without
    // stepping a frame.
    Canvas::UpdateCanvases();

    const auto corners = canvasObject->rectTransform()->GetWorldCorners();
    const glm::vec2 expected[4] = {{0, 0}, {0, 1334}, {750, 1334}, {750, 0}};
    for (int i = 0; i < 4; ++i) ExpectVec(RectTransformUtility::WorldToScreenPoint(camera, corners[i]), expected[i], "corner");
    EXPECT_NEAR(corners[0].z, 0.0f, 1e-3f);

    RectTransform* rt = panel->rectTransform();
    EXPECT_EQ(RectTransformUtility::EventCameraOf(*rt), camera);
    ExpectVec(RectTransformUtility::ScreenCenter(*rt), {375, 667}, "panel centre");
    glm::vec2 local;
    // The canvas is 10 units high in the world, yet the answer is in the panel's own units: 150
    // right and 100 down, the same as the pixel offset.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {375 + 150, 667 - 100}, camera, local));
    ExpectVec(local, {150, -100}, "through the camera");
}

// The interface camera may sit inside its own canvas; on a screen taller than the design the canvas
// is scaled, and it must not carry the camera along and drift a little further at each refresh.
TEST_F(RectTransformLayoutTest, ACameraInsideItsOwnCanvasStaysPutOnATallScreen) {
    // Against the 750 x 1334 design the ratios are 1.5 across and about 1.83 up. Expand takes the
    // smaller one, so the canvas scale differs from 1 and would act on its children.
    Screen::SetSize(1125, 2436);
    SceneObject* camObject = SceneObject::Create("UICamera", canvasObject, true);
    // As a child of the canvas, the camera takes on its scale and position, while the canvas in
    // turn places itself by the camera.
    camObject->rectTransform()->SetLocalPosition({0, 0, -100});
    auto* camera = camObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(667.0f);
    canvasObject->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::MatchMode::Expand;
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(100.0f);
    Canvas::UpdateCanvases();
    // The starting places are read after the first refresh, which is allowed to settle the layout;
    // only the refreshes after it must change nothing.
    const glm::vec3 eye = camObject->transform().position();
    const glm::vec3 canvasAt = canvasObject->transform().position();
    // Twenty rounds let a small error in each refresh add up to more than the tolerance.
    for (int i = 0; i < 20; ++i) Canvas::UpdateCanvases();
    ExpectVec(glm::vec2(camObject->transform().position()), glm::vec2(eye), "camera");
    EXPECT_NEAR(camObject->transform().position().z, eye.z, 1e-3f);
    EXPECT_NEAR(canvasObject->transform().position().z, canvasAt.z, 1e-3f);
    // The canvas must still lie the plane distance in front of the camera, in world units,
    // whatever the scale.
    EXPECT_NEAR(canvasObject->transform().position().z - eye.z, 100.0f, 1e-3f);
    const auto corners = canvasObject->rectTransform()->GetWorldCorners();
    ExpectVec(RectTransformUtility::WorldToScreenPoint(camera, corners[2]), {1125, 2436}, "upper-right corner");
}

TEST_F(RectTransformLayoutTest, CanvasFollowsTheScreenThroughItsScaler) {
    struct ScaleCase {
        glm::ivec2 screen;
        CanvasScaler::MatchMode mode;
        float match;
        // The design is 750 x 1334, so a width of 1500 gives ratios of 2 and 1. Match 0 takes the
        // width's ratio and match 1 the height's. In between they blend by powers: at 0.5 the
        // result is the square root of 2 * 1, about 1.41421, and not 1.5. Expand takes the smaller
        // ratio, Shrink the larger.
        float scale;
    };
    const ScaleCase cases[] = {{{750, 1334}, CanvasScaler::MatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
                               {{1500, 1334}, CanvasScaler::MatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
                               {{1500, 1334}, CanvasScaler::MatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
                               {{1500, 1334}, CanvasScaler::MatchMode::MatchWidthOrHeight, 0.5f, 1.41421f},
                               {{1500, 1334}, CanvasScaler::MatchMode::Expand, 0.0f, 1.0f},
                               {{1500, 1334}, CanvasScaler::MatchMode::Shrink, 0.0f, 2.0f},
                               {{1080, 1920}, CanvasScaler::MatchMode::MatchWidthOrHeight, 0.0f, 1.44f}};
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    for (const ScaleCase& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        Canvas::UpdateCanvases();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // The canvas rectangle is in design units, so its size times the scale must give back the
        // pixels: at 1080 x 1920 and 1.44 it is 750 wide and about 1333.3 high.
        const Rect r = canvasObject->rectTransform()->rect();
        EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.screen.x), 1e-2f);
        EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.screen.y), 1e-2f);
        const auto corners = canvasObject->rectTransform()->GetWorldCorners();
        ExpectVec(glm::vec2(corners[2]), glm::vec2(c.screen), "upper-right at the screen's corner");
    }
}

TEST(ScreenTest, SafeAreaFollowsTheScreenUntilSetAndStaysInside) {
    // The screen is static state and this test has no fixture, so it resets it before reading the
    // defaults and again at the end.
    Screen::Reset();
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 750, 1334}));
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    Screen::SetSafeArea({0, 60, 1080, 1900});
    // The area asked for starts at 60 and would end at 1960, beyond the screen's 1920, so its
    // height is cut to 1860.
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 1080, 1860}));
    Screen::SetSize(0, 100);  // refused
    // A size with a zero side changes nothing, and the camera reads the same kept size.
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Camera::screenSize(), glm::ivec2(1080, 1920));
    Screen::Reset();
}

}  // namespace
}  // namespace engine
