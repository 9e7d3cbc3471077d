// The settings panel on its real template, opened from the HUD's settings button: the switches act on
// the sound manager in the same tap and live in the player's record, and the links ask the host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/scene/AudioManager.h"
#include "engine/host/HostBridge.h"
#include "framework/ui/AtlasImage.h"
#include "host/bridge/SDKManager.h"
#include "screens/main/UISetting.h"
#include "support/ScriptedHost.h"
#include "HudFixture.h"

namespace {

// Works the settings panel by taps at real screen positions and compares three places that must
// agree: the switch's sprite, the player's record and the sound manager. Tests reach the panel
// through the HUD, whose settings zone has to unfold before its button can be tapped. Further
// tests replace the host to read the requests sent by the links, and relaunch the app to read the
// switches back from the save. The switches start as on, so one tap turns them off.
class UISettingTest : public hudtest::HudFixture {
protected:
    // Unfolds the HUD's settings zone and taps its settings button.
    UISetting* TapSettingsButton(UIMain* hud) {
        Tap(hud, "Top/Right/SetToggleBtn");
        // Gives the zone time to unfold; the settings button is tapped only after that.
        StepSeconds(0.6f);
        Tap(hud, "Top/Right/SettingZone/SettingBtn");
        // The view is looked up by name and may be missing, of another type or hidden; each of
        // these gives the caller null.
        auto* panel = dynamic_cast<UISetting*>(UIManager::Instance().TryGetView("UISetting"));
        return panel && panel->IsShow() ? panel : nullptr;
    }
    UISetting* OpenSettings() {
        UIMain* hud = OpenHud();
        return hud ? TapSettingsButton(hud) : nullptr;
    }
    // Returns nothing because ASSERT macros need a void function. A failed one leaves this helper
    // alone, so the calling test runs on.
    void TapPanel(UISetting* panel, std::string_view path) {
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->activeInHierarchy()) << path;
        // Taps the centre of the control on the screen instead of calling its handler, so the
        // control must be visible and reachable there.
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    static std::string SpriteAt(UISetting* panel, std::string_view path) {
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        AtlasImage* image = obj ? obj->GetComponent<AtlasImage>() : nullptr;
        // A text that matches neither switch sprite, so a wrong path fails the comparison instead
        // of reading through null.
        return image ? image->spriteName() : "<none>";
    }
    static AudioManager& Audio() { return *AudioManager::Instance(); }
};

// Both buttons are named MusicBtn; only the parent in the path tells them apart.
constexpr std::string_view kMusic = "BG/BGM/MusicBtn";
constexpr std::string_view kSound = "BG/Sound/MusicBtn";

TEST_F(UISettingTest, TheHudButtonOpensThePanelShowingTheSavedSwitches) {
    Boot();
    // Changed after the boot and before the HUD and the panel are made, so the panel has to read
    // it from the record. Music stays on, which puts both sprites to the test at once.
    Player().Info()->EnableSound = false;
    UIMain* hud = UIManager::Instance().AddView<UIMain>();
    ASSERT_NE(hud, nullptr);
    hud->Init();
    hud->Show();
    Step(1);
    UISetting* panel = TapSettingsButton(hud);
    ASSERT_NE(panel, nullptr) << Errors();
    EXPECT_EQ(SpriteAt(panel, kMusic), UISetting::kOnSprite);
    EXPECT_EQ(SpriteAt(panel, kSound), UISetting::kOffSprite);
    ASSERT_NE(panel->BlackMaskImage(), nullptr);
    EXPECT_FLOAT_EQ(panel->BlackMaskImage()->color().a, UISetting::kMaskAlpha);
    EXPECT_EQ(MissingViewRequests("UISetting"), 0);
}

TEST_F(UISettingTest, EachSwitchFlipsTheRecordTheSoundManagerAndItsSpriteInOneTap) {
    UISetting* panel = OpenSettings();
    ASSERT_NE(panel, nullptr) << Errors();
    struct Case {
        std::string_view path;
        // Pointers to members let one loop body check the record's field and the manager's getter
        // for either switch.
        bool PlayerProperty::*field;
        bool (AudioManager::*applied)() const;
    };
    for (const Case& c : {Case{kMusic, &PlayerProperty::EnableBGM, &AudioManager::EnableBGM},
                          Case{kSound, &PlayerProperty::EnableSound, &AudioManager::EnableSound}}) {
        SCOPED_TRACE(std::string(c.path));
        // Off comes first because the switches start as on; the second tap brings the switch back
        // to on.
        for (bool expected : {false, true}) {
            TapPanel(panel, c.path);
            EXPECT_EQ(Player().Info()->*c.field, expected);
            EXPECT_EQ((Audio().*c.applied)(), expected);
            EXPECT_EQ(SpriteAt(panel, c.path), expected ? UISetting::kOnSprite : UISetting::kOffSprite);
        }
    }
}

TEST_F(UISettingTest, MusicOffThenOnPlaysThePausedTrackAgain) {
    UISetting* panel = OpenSettings();
    ASSERT_NE(panel, nullptr) << Errors();
    Audio().PlayAudio("bgm_main", AudioManager::SoundType::BGM, 1.0f, 1.0f, true);
    Step(1);
    ASSERT_TRUE(Audio().AudioSourceBGM()->isPlaying());
    TapPanel(panel, kMusic);
    EXPECT_FALSE(Audio().AudioSourceBGM()->isPlaying());
    // Nothing is played anew here, so the track heard again must be the one the first tap
    // silenced.
    TapPanel(panel, kMusic);
    EXPECT_TRUE(Audio().AudioSourceBGM()->isPlaying());
}

TEST_F(UISettingTest, SoundOffStopsEveryPlayingEffect) {
    UISetting* panel = OpenSettings();
    ASSERT_NE(panel, nullptr) << Errors();
    SoundHandle effect = Audio().PlayAudio("car_drive", AudioManager::SoundType::Normal, 1.0f, 1.0f, true);
    ASSERT_NE(effect.Get(), nullptr);
    ASSERT_TRUE(effect.Get()->isPlaying());
    TapPanel(panel, kSound);
    // A stopped effect may leave its handle empty or pointing at an idle source; both count as
    // stopped. The null test has to come first.
    EXPECT_TRUE(effect.Get() == nullptr || !effect.Get()->isPlaying());
}

TEST_F(UISettingTest, TheAgreementLinksSendTheirRequests) {
    UISetting* panel = OpenSettings();
    ASSERT_NE(panel, nullptr) << Errors();
    // The bridge picks its platform when made: remade with a host attached, it talks to that host.
    std::shared_ptr<testsupport::ScriptedHost> host = testsupport::ScriptedHost::Attach();
    // Disposed after the host is attached, so that the bridge is made again by the first link tap
    // and finds that host.
    SDKManager::Instance().Dispose();
    TapPanel(panel, "BG/User");
    TapPanel(panel, "BG/Privacy");
    // Exactly one request per tap, in tap order; the size is asserted before the list is indexed.
    ASSERT_EQ(host->requests.size(), 2u);
    EXPECT_EQ(host->requests[0], R"({"type":10})");
    EXPECT_EQ(host->requests[1], R"({"type":11})");
    // The attached host is shared by the whole process, so it is taken off before the next test.
    engine::HostBridge::Detach();
}

TEST_F(UISettingTest, TheCloseButtonHidesThePanel) {
    UISetting* panel = OpenSettings();
    ASSERT_NE(panel, nullptr) << Errors();
    TapPanel(panel, "BG/CloseBtn");
    EXPECT_FALSE(panel->IsShow());
}

// A switch reaches the stored save with the player data's next save, here the app's pause, and a
// second launch over the same data folder reads it back and applies it to the sound manager.
TEST_F(UISettingTest, ASwitchSavedOnPauseIsBackAfterARestart) {
    UISetting* panel = OpenSettings();
    ASSERT_NE(panel, nullptr) << Errors();
    // Both switches go from on to off, so the values read after the relaunch cannot come from a
    // fresh record.
    TapPanel(panel, kMusic);
    TapPanel(panel, kSound);
    engine_->NotifyPause(true);
    Step(1);
    // The panel belonged to the first launch and is not touched from here on.
    Relaunch();
    Boot();
    EXPECT_FALSE(Player().Info()->EnableBGM);
    EXPECT_FALSE(Player().Info()->EnableSound);
    EXPECT_FALSE(Audio().EnableBGM());
    EXPECT_FALSE(Audio().EnableSound());
}

}  // namespace
