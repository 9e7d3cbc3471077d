// A panel's whole way through the game's interface: loaded from its template by the view manager,
// initialised and shown, and its button tapped through the real event system over the canvas's
// ray-caster at the point its rectangle covers on screen. A tap clicks (sound first, through the
// tutorial's touch filter); a drag released over the button does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/scene/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "guide/GuideManager.h"
#include "support/GuideRunner.h"
#include "ViewsTestSupport.h"
#include "game/framework/ui/TouchTestScene.h"

using engine::PointerAction;
using engine::PointerInput;
using engine::SceneObject;

namespace viewstest {

// The test panel of the template View/UITestPanel: its OK button counts clicks and notes the sounds
// playing at that moment.
class UITestPanel : public BaseUI {
public:
    int okClicks = 0;
    std::vector<std::string> soundsAtClick;
    SceneObject* okButton = nullptr;

protected:
    void OnInit(const ObjectArray&) override {
        okButton = GetSceneObjectByName("Content/OkButton");
        ClickEventTriggerListener::Get(okButton, "click", false)->onClick =
            engine::Action::Bind<&UITestPanel::OnOkClicked>(this);
    }

private:
    void OnOkClicked();
};

void UITestPanel::OnOkClicked() {
    ++okClicks;
    soundsAtClick = uitest::PlayingSounds();
}

}  // namespace viewstest

namespace {

using viewstest::UITestPanel;

class PanelScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::Register<UITestPanel>("UITestPanel");
        engine::Screen::SetSize(1080, 1920);
        viewstest::BuildInterface();
        AudioManager::Instance();
        UIManager::Instance();
        world.Step();

        panel = UIManager::Instance().AddView<UITestPanel>();
        ASSERT_NE(panel, nullptr);
        panel->Init({});
        panel->Show({});
        world.Step();
        engine::Canvas::UpdateCanvases();  // as drawing does at the end of every frame
        ASSERT_NE(panel->okButton, nullptr);
        button = engine::RectTransformUtility::ScreenCenter(*panel->okButton->rectTransform());
    }
    void Step() { world.Step(); }

    viewstest::ViewsWorld world;
    UITestPanel* panel = nullptr;
    glm::vec2 button{0.0f};
};

TEST_F(PanelScenarioTest, TappingTheButtonClicksWithItsSoundThroughTheTutorialFilter) {
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(UIManager::Instance().GetTopUI(nullptr, true), panel);
    // The button's rectangle lies where the template puts it: the lower right of the content box.
    EXPECT_GT(button.x, 540.0f);
    EXPECT_LT(button.y, 960.0f);

    PointerInput::Tap(button);
    Step();
    EXPECT_EQ(panel->okClicks, 1);
    EXPECT_EQ(panel->soundsAtClick, std::vector<std::string>{"click"});

    guidetest::BlockTouches(panel->okButton);  // a guide whose target is this very button
    PointerInput::Tap(button);
    Step();
    EXPECT_EQ(panel->okClicks, 2);
}

TEST_F(PanelScenarioTest, ADragPastTheThresholdReleasedOverTheButtonIsNoClick) {
    const glm::vec2 start = button + glm::vec2(-400.0f, 300.0f);  // on the content box, off the button
    PointerInput::Queue(PointerAction::Down, start);
    Step();
    PointerInput::Queue(PointerAction::Move, (start + button) * 0.5f);
    PointerInput::Queue(PointerAction::Move, button);
    PointerInput::Queue(PointerAction::Up, button);
    Step();
    EXPECT_EQ(panel->okClicks, 0);
    EXPECT_TRUE(uitest::PlayingSounds().empty());
}

TEST_F(PanelScenarioTest, ATapTheTutorialRefusesDoesNothingAndAHiddenPanelTakesNoTap) {
    guidetest::BlockTouches();
    PointerInput::Tap(button);
    Step();
    EXPECT_EQ(panel->okClicks, 0);
    EXPECT_TRUE(uitest::PlayingSounds().empty());

    guidetest::AllowTouches();
    panel->Hide({});
    PointerInput::Tap(button);
    Step();
    EXPECT_EQ(panel->okClicks, 0);
}

}  // namespace
