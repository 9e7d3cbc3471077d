// The test fixture of the store level-up, the collection book, the accident theatre and the student
// pop-ups: the HUD's booted school (over a scripted host when a test asks for one, so that
// advertisements can be answered), panels opened as their openers open them, taps at a control's place,
// the save stored and read back by a second launch, and an optional look at the frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../main/DialogFixture.h"
#include "../main/ToastProbe.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "support/GuideRunner.h"
#include "support/OffscreenPictures.h"

namespace storetest {

class StoreFixture : public dialogtest::DialogFixture {
protected:
    // The HUD of a player past the tutorial, over the scripted host when the test asked for it.
    UIMain* OpenHud() { return DialogFixture::OpenHud(/*pastTutorial=*/true); }
    static engine::SceneObject* Find(BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = panel ? panel->sceneObject()->FindPath(path) : nullptr;
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    static std::string TextOf(BaseUI* panel, std::string_view path) {
        return TextIn(panel ? panel->sceneObject() : nullptr, path);
    }
    static bool Shows(BaseUI* panel, std::string_view path) { return ChildShows(panel, path); }
    // A press and release at the middle of a scene object that must show, then one frame.
    void TapObject(engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name() << " is hidden";
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    static std::string Toast() { return toastprobe::Shown(); }
    // Stores the save as a pause does, ends the run and opens the HUD of a second launch.
    UIMain* SaveAndRelaunch() {
        engine_->NotifyPause(true);
        Step(1);
        Relaunch();
        host_.reset();
        return OpenHud();
    }
    // A look at the screen for the developer: with DS_SCREENSHOT_DIR set, the frame as it stands is
    // drawn and written there as NAME.png; otherwise nothing happens.
    static void Screenshot(const std::string& name) { testsupport::OffscreenPictures::KeepIfAsked("DS_SCREENSHOT_DIR", name); }
};

}  // namespace storetest
