// Panels: the safe-area inset (engine safe area, host answer, bad host text), the fit inside it and the
// mask stretched past it, the mask made once and closing its panel, and shown state re-synced with the
// active flag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/host/HostBridge.h"
#include "engine/ui/PointerInput.h"
#include "framework/scene/AudioManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/UIManager.h"
#include "support/LogCapture.h"
#include "support/ScriptedHost.h"
#include "ViewsTestSupport.h"

using engine::SceneObject;
using viewstest::TestPanel;

namespace {

// Expected values are written to three decimals, such as -61.111 for 88 * 750 / 1080 = 61.1111, so
// the tolerance has to absorb that rounding.
constexpr float kTol = 1e-3f;
// The screen is scaled to a width of 750, so 1080 x 1920 pixels become 750 x 1333.33 design units,
// and one pixel is 0.69444 units on both axes.
const glm::vec2 kDesign1080{750.0f, 1920.0f * 750.0f / 1080.0f};

void ExpectVec4Near(const glm::vec4& got, const glm::vec4& want, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], kTol) << what << " component " << i;
}

// Members are built before the constructor body, so the screen size is set after the world and the
// host exist. The destructor body detaches the host before either of them is destroyed.
class BaseUIInsetTest : public ::testing::Test {
protected:
    BaseUIInsetTest() { engine::Screen::SetSize(1080, 1920); }
    ~BaseUIInsetTest() override { engine::HostBridge::Detach(); }

    viewstest::ViewsWorld world;
    std::shared_ptr<testsupport::ScriptedHost> host = testsupport::ScriptedHost::Attach();
};

struct InsetCase {
    const char* what;
    engine::Rect safeArea;
    std::string hostAnswer;
    glm::vec4 expected;  // (-top, bottom, -right, left) in design units
    // An answer that can't be used gives a zero inset and one warning, while an empty answer gives
    // the same inset silently.
    size_t warnings;
};

TEST_F(BaseUIInsetTest, TheInsetComesFromTheSafeAreaOrWhenItHasNoCutOutFromTheHost) {
    const float sy = kDesign1080.y / 1920.0f;
    const float sx = kDesign1080.x / 1080.0f;
    const engine::Rect whole{0, 0, 1080, 1920};
    // The host's order differs from the result's. "[10,20,30,40]" is top, bottom, left, right, so
    // the last number lands third and negated: -40 * 0.69444 = -27.778. For the engine's area the
    // top is what remains above it: 1920 - 34 - 1806 = 80 pixels.
    const InsetCase cases[] = {
        {"host notch", whole, "[88,0,0,0]", {-61.111f, 0, 0, 0}, 0},
        {"engine left cut-out, host not asked", {60, 0, 1020, 1920}, "[88,0,0,0]", {0, 0, 0, 41.667f}, 0},
        {"engine top and bottom", {0, 34, 1080, 1806}, "", {-80 * sy, 34 * sy, 0, 0}, 0},
        {"one number sets the top only", whole, "[88]", {-61.111f, 0, 0, 0}, 0},
        {"top bottom left right", whole, "[10,20,30,40]", {-10 * sy, 20 * sy, -40 * sx, 30 * sx}, 0},
        {"extra numbers are not read", whole, "[1,2,3,4,5]", {-1 * sy, 2 * sy, -4 * sx, 3 * sx}, 0},
        {"empty answer", whole, "", {0, 0, 0, 0}, 0},
        {"not JSON", whole, "88;0;0;0", {0, 0, 0, 0}, 1},
        {"not an array", whole, "{\"top\":88}", {0, 0, 0, 0}, 1},
        {"a fraction", whole, "[88.5,0]", {0, 0, 0, 0}, 1},
        {"a text element", whole, "[\"88\"]", {0, 0, 0, 0}, 1},
        {"beyond int", whole, "[99999999999]", {0, 0, 0, 0}, 1},
    };
    for (const InsetCase& c : cases) {
        engine::Screen::SetSafeArea(c.safeArea);
        host->configAnswers[2] = c.hostAnswer;
        // One host serves the whole table, so queries of the previous case must be dropped before
        // this one is judged.
        host->configQueries.clear();
        testsupport::LogCapture log;
        ExpectVec4Near(BaseUI::ComputeSafeInset(kDesign1080), c.expected, c.what);
        EXPECT_EQ(log.warnings.size(), c.warnings) << c.what;
        // The host is asked only when the safe area covers the full screen. A width of 1020 is a
        // cut-out, so the query list must stay empty even though an answer is waiting.
        const bool engineHasCutOut = c.safeArea.width != 1080 || c.safeArea.height != 1920;
        EXPECT_EQ(host->configQueries.empty(), engineHasCutOut) << c.what;
    }
}

// The answer is set before anything reads the inset, because the first read fixes the value.
// Unlike ComputeSafeInset, SCREEN_SAFE_INSET does not work it out again.
TEST_F(BaseUIInsetTest, TheFirstReadHappensInsideTheViewManagersInitAndIsKeptForTheRun) {
    viewstest::BuildInterface();
    host->configAnswers[2] = "[88,0,0,0]";
    const glm::vec4 inset = BaseUI::SCREEN_SAFE_INSET();  // makes the manager, which reads it first
    ASSERT_TRUE(UIManager::HasInstance());
    ExpectVec4Near(inset, {-61.111f, 0, 0, 0}, "first read");
    engine::RectTransform* assist = UIManager::Instance().AssistRt();
    // The manager has already applied the top inset to its own rectangle: the upper edge moves
    // down by 61.111 and the lower left corner stays put.
    EXPECT_NEAR(assist->offsetMax().y, -61.111f, kTol);
    EXPECT_EQ(assist->offsetMin(), glm::vec2(0.0f));
    EXPECT_EQ(host->configQueries.size(), 1u);

    // Both sources change here. A fresh computation would give a left inset of 41.667, so the old
    // value and the unchanged query count show that neither source is read again.
    host->configAnswers[2] = "[10,10,10,10]";
    engine::Screen::SetSafeArea({60, 0, 1020, 1920});
    ExpectVec4Near(BaseUI::SCREEN_SAFE_INSET(), {-61.111f, 0, 0, 0}, "later read");
    EXPECT_EQ(host->configQueries.size(), 1u);
}

class BaseUITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        // This has to come before the interface and the manager are made, since the first inset
        // read is kept.
        engine::Screen::SetSafeArea({60, 0, 1020, 1920});  // left cut-out: inset (0, 0, 0, 41.667)
        canvas = viewstest::BuildInterface();
        AudioManager::Instance();
        panel = dynamic_cast<TestPanel*>(UIManager::Instance().AddView("UIShop"));
        // AddView returns a base pointer, so the cast also checks that the template carries a
        // TestPanel. A fatal failure in SetUp keeps the test body from running with a null panel.
        ASSERT_NE(panel, nullptr);
        world.Step();
    }
    void TapCentre() {
        // The point is the middle of the 1080 x 1920 screen in pixels. The tap has its effect in
        // the frame stepped next.
        engine::PointerInput::Tap({540, 960});
        world.Step();
    }

    viewstest::ViewsWorld world;
    SceneObject* canvas = nullptr;
    TestPanel* panel = nullptr;
};

TEST_F(BaseUITest, CheckBangsFitsThePanelAndTheMaskReachesBackToTheScreenEdges) {
    panel->CheckBangs();
    engine::RectTransform* rt = panel->sceneObject()->rectTransform();
    EXPECT_NEAR(rt->offsetMin().x, 41.667f, kTol);
    EXPECT_EQ(rt->offsetMin().y, 0.0f);
    EXPECT_EQ(rt->offsetMax(), glm::vec2(0.0f));

    panel->BlackMaskFullScreen();  // no mask yet: nothing
    EXPECT_EQ(panel->BlackMask(), nullptr);
    // No second BlackMaskFullScreen call follows, so AddBlackMask does the stretching itself. The
    // mask fills the panel by its anchors, and its offset of -41.667 cancels the panel's +41.667,
    // which puts its left edge back at 0.
    panel->AddBlackMask(false, 0.5f);
    engine::RectTransform* mask = panel->BlackMask()->rectTransform();
    EXPECT_EQ(mask->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(mask->anchorMax(), glm::vec2(1.0f));
    EXPECT_NEAR(mask->offsetMin().x, -41.667f, kTol);
    EXPECT_EQ(mask->offsetMax(), glm::vec2(0.0f));
}

TEST_F(BaseUITest, TheMaskIsMadeOnceAsTheFirstChildOnThePanelsLayer) {
    panel->sceneObject()->SetLayer(engine::Layers::NameToLayer("UI"));
    // With a child already present, index 0 shows that the mask is placed in front of the existing
    // children in sibling order and not appended.
    SceneObject::Create("Content", panel->sceneObject(), true);
    panel->AddBlackMask(false, 0.6f);
    SceneObject* mask = panel->BlackMask();
    // The second call differs in all three arguments, and none of them takes effect: the alpha
    // stays 0.6 and no click listener appears.
    panel->AddBlackMask(true, 0.004f, engine::Action::FromLambda([] {}, engine::Owner::None()));
    EXPECT_EQ(panel->BlackMask(), mask);
    EXPECT_EQ(mask->name(), "BlackMask");
    EXPECT_EQ(mask->GetSiblingIndex(), 0);
    EXPECT_EQ(mask->layer(), panel->sceneObject()->layer());
    const engine::Color c = panel->BlackMaskImage()->color();
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 0.6f);
    EXPECT_EQ(mask->GetComponent<ClickEventTriggerListener>(), nullptr);  // the first call had isClose off
}

TEST_F(BaseUITest, AClosingMaskWithoutAHandlerRunsThePanelsOwnDestroySelf) {
    panel->Show();
    panel->AddBlackMask(true, 0.5f);
    TapCentre();  // the panel is freed at the end of that frame
    // The count is read from a static because the panel is freed by now; the fixture's pointer
    // must not be used after the tap.
    EXPECT_EQ(TestPanel::destroysOfAll, 1);
    EXPECT_FALSE(UIManager::Instance().ContainsView("UIShop"));
    world.Step();
    EXPECT_EQ(canvas->FindChild("UIShop"), nullptr);
}

TEST_F(BaseUITest, AClosingMaskWithAHandlerRunsOnlyTheHandler) {
    int closes = 0;
    panel->Show();
    // The handler replaces DestroySelf, so closing is left to it. As it does not close the panel,
    // the pointer is still valid for the checks below.
    panel->AddBlackMask(true, 0.5f, engine::Action::FromLambda([&] { ++closes; }, engine::Owner::None()));
    TapCentre();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(panel->destroys, 0);
    EXPECT_TRUE(UIManager::Instance().ContainsView("UIShop"));
}

TEST_F(BaseUITest, ShowAndHideFollowTheActiveFlagWhenItWasChangedFromOutside) {
    panel->Show();
    panel->Show();
    EXPECT_EQ(panel->shown, 1);
    EXPECT_TRUE(panel->sceneObject()->activeSelf());

    // The active flag wins over the remembered state. Hide finds the panel already hidden and
    // reports nothing, and the next Show counts as a real one, taking shown from 1 to 2.
    panel->sceneObject()->SetActive(false);  // switched off from outside: counts as hidden
    panel->Hide();
    EXPECT_EQ(panel->hidden, 0);
    panel->Show();
    EXPECT_EQ(panel->shown, 2);

    panel->Hide();
    EXPECT_EQ(panel->hidden, 1);
    EXPECT_FALSE(panel->sceneObject()->activeSelf());
    // The mirror case: Show has nothing to do and shown stays 2, then Hide is a real change and
    // hidden goes from 1 to 2.
    panel->sceneObject()->SetActive(true);  // switched on from outside: counts as shown
    panel->Show();
    EXPECT_EQ(panel->shown, 2);
    panel->Hide();
    EXPECT_EQ(panel->hidden, 2);
}

TEST_F(BaseUITest, AddClickGivesTheControlASoundAndTheTutorialCheck) {
    SceneObject* button = SceneObject::Create("Button", panel->sceneObject(), true);
    int clicks = 0;
    panel->AddClick(button, engine::Action::FromLambda([&] { ++clicks; }, engine::Owner::None()),
                    "click_coin");
    auto* listener = button->GetComponent<ClickEventTriggerListener>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->soundName(), "click_coin");
    EXPECT_FALSE(listener->IsIgnoreGuideCheck);
    // Calling the delegate directly bypasses the event system, so only the handler's wiring is
    // tested here; sound and tutorial check are read from the listener's settings.
    listener->onClick();
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseUITest, DestroySelfOutsideTheManagersMapOnlyDestroysThePanel) {
    // This panel is attached by hand and never goes through AddView, so the manager has no entry
    // to remove, and the registered UIShop must survive.
    SceneObject* loose = SceneObject::Create("UILoose", canvas, true);
    auto* free = loose->AddComponent<TestPanel>();
    free->DestroySelf();
    world.Step();
    EXPECT_EQ(canvas->FindChild("UILoose"), nullptr);
    EXPECT_TRUE(UIManager::Instance().ContainsView("UIShop"));
}

}  // namespace
