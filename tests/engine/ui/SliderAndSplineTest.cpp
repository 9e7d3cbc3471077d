// The slider's value and visuals, and walking a bezier spline at constant speed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/BezierSpline.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SplineWalker.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Builds a slider 200 units wide whose fill is sized through its anchors, then checks that values
// set by code or by a tap reach the fill, the image and the change callback. A last test, separate
// from the slider, checks that a walker follows a spline by distance rather than by curve
// parameter. Taps and walking take effect only once Step has advanced the engine, in frames of
// 1/30 s.
class SliderTest : public testui::UiScene {
protected:
    SliderTest() {
        SceneObject* bar = Box("Slider", nullptr, {0, 0}, {200, 20});
        SceneObject* area = Box("Fill Area", bar, {0, 0}, {0, 0}, false);
        // Anchors stretched over the bar with a zero size delta make the area as wide as the bar,
        // so the fill's width is 200 times the value's fraction.
        area->rectTransform()->SetAnchorMin({0, 0});
        area->rectTransform()->SetAnchorMax({1, 1});
        fill = Box("Fill", area, {0, 0}, {0, 0})->rectTransform();
        slider = bar->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
    }
    RectTransform* fill;
    Slider* slider;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueDrivesTheFillAndIsClamped) {
    slider->SetRange(0, 10);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->rect().width, 50.0f);
    slider->SetValue(99);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetValue(10);  // unchanged: no call
    // The switch itself adds no entry, since 10 is already whole; 3.4 is then rounded to 3 before
    // the callback sees it.
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f, 3.0f}));
    // From the right, 5 of 10 puts the fill's left anchor at 1 - 0.5 = 0.5. The fill moves
    // although the callback stays silent.
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValueWithoutNotify(5);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.5f);
    EXPECT_EQ(changes.size(), 3u);

    auto* image = fill->sceneObject()->GetComponent<Image>();
    // With a filled image the value shows as the fill amount, 8 / 10 = 0.8.
    image->SetType(Image::Type::Filled);
    slider->SetValue(8);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.8f);
}

TEST_F(SliderTest, PressingSetsTheValueUnlessAGroupForbidsIt) {
    // The bar spans -100 to 100, so x = 50 gives (50 + 100) / 200 = 0.75.
    PointerInput::Tap(ScreenAt({50, 0}));  // three quarters along
    Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    slider->sceneObject()->AddComponent<CanvasGroup>()->interactable = false;
    PointerInput::Tap(ScreenAt({-50, 0}));
    Step();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(SliderTest, AWalkerMovesAtConstantSpeedAlongTheSpline) {
    SceneObject* path = Box("Path", nullptr, {0, 0}, {10, 10}, false);
    auto* spline = path->AddComponent<BezierSpline>();
    // A straight line with its control points bunched near the start: t is uneven, distance is not.
    spline->SetPoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {300, 0, 0}});
    EXPECT_NEAR(spline->length(), 300.0f, 0.5f);
    // At t = 0.5 the cubic gives (0 + 3 * 10 + 3 * 20 + 300) / 8 = 48.75, far short of the halfway
    // distance of 150.
    EXPECT_LT(spline->GetLocalPoint(0.5f).x, 150.0f - 20.0f);
    EXPECT_NEAR(spline->GetLocalPointAtDistance(150.0f).x, 150.0f, 1.0f);

    SceneObject* mover = Box("Moving", nullptr, {0, 0}, {10, 10}, false);
    auto* walker = mover->AddComponent<SplineWalker>();
    walker->speed = 30.0f;  // units per second
    walker->mode = SplineWalker::Mode::PingPong;
    walker->SetSpline(spline);
    walker->SetNormalizedPosition(0.0f);
    EXPECT_NEAR(mover->rectTransform()->anchoredPosition().x, 0.0f, 0.01f);
    Step(30);
    EXPECT_NEAR(mover->rectTransform()->anchoredPosition().x, 30.0f, 1.0f);
    Step(300);  // 11 s: 330 units, past the end and back by 30
    EXPECT_NEAR(mover->rectTransform()->anchoredPosition().x, 270.0f, 1.5f);
    walker->SetSpline(nullptr);
    Step();
    EXPECT_NEAR(mover->rectTransform()->anchoredPosition().x, 270.0f, 1.5f);
}

}  // namespace
}  // namespace engine
