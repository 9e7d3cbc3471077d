// The test fixture of the staff, delivery, batch-use and developer panels: the booted school of the
// HUD's fixture, panels opened through the view manager as the game opens them, taps at a control's
// place on the design screen, the game clock moved on, and the save stored and read back by a second
// launch.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/runtime/Clock.h"
#include "engine/ui/Text.h"
#include "framework/ui/AtlasImage.h"
#include "framework/app/App.h"
#include "../main/HudFixture.h"
#include "../main/ToastProbe.h"
#include "support/OffscreenPictures.h"

namespace stafftest {

class StaffFixture : public hudtest::HudFixture {
protected:
    static engine::SceneObject* Find(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = root ? root->FindPath(path) : nullptr;
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    static bool ShowsAt(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = root ? root->FindPath(path) : nullptr;
        return obj != nullptr && obj->activeInHierarchy();
    }
    static std::string TextAt(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = root ? root->FindPath(path) : nullptr;
        engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }
    static std::string SpriteAt(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = root ? root->FindPath(path) : nullptr;
        AtlasImage* image = obj ? obj->GetComponent<AtlasImage>() : nullptr;
        return image ? image->spriteName() : "<no image>";
    }
    // A press and release at the control's centre, through the event system, then one frame.
    void TapAt(engine::SceneObject* root, std::string_view path) {
        engine::SceneObject* obj = Find(root, path);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    // Moves the game clock (and real time) on by whole seconds, then runs one frame.
    void Advance(double seconds) {
        static_cast<engine::SimulatedClock&>(engine_->clock()).Advance(seconds);
        Step(1);
    }
    static int64_t Now() { return App::Instance()->NowUnixTime(); }
    // Stores the save as a pause does, ends the run and boots a second launch over the same data.
    void SaveAndRelaunch() {
        engine_->NotifyPause(true);
        Step(1);
        Relaunch();
        Boot();
    }
    // A look at the screen for the developer: with DS_SCREENSHOT_DIR set, the frame as it stands is
    // drawn and written there as NAME.png; otherwise nothing happens.
    static void Screenshot(const std::string& name) { testsupport::OffscreenPictures::KeepIfAsked("DS_SCREENSHOT_DIR", name); }
};

}  // namespace stafftest
