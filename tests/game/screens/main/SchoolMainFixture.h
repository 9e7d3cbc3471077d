// The school on the real scene and tables with the real main screen in place of the simulation's
// double: the HUD is opened as the game enters play, and taps go through the event system.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "../../simulation/SchoolFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"
#include "simulation/world/UIMainLink.h"

namespace maintest {

class SchoolMainFixture : public simtest::SchoolFixture {
protected:
    // Boots the school, then opens the HUD (AddView, Init, Show; the entry has already opened it) and
    // gives it back the place the double took.
    void BootWithMain() {
        Boot();
        main_ = UIManager::Instance().AddView<UIMain>();
        ASSERT_NE(main_, nullptr);
        main_->Init();
        main_->Show();
        UIMainLink::Attach(main_->SceneLink());
        ASSERT_NE(UIMainLink::Get(), nullptr);
        ASSERT_NE(UIMainLink::Get(), static_cast<IUIMain*>(&ui_));
    }
    engine::SceneObject* Child(std::string_view path) const { return main_->sceneObject()->FindPath(path); }
    bool Shows(std::string_view path) const {
        engine::SceneObject* obj = Child(path);
        return obj && obj->activeInHierarchy();
    }
    // A tap at the middle of `obj`'s rectangle, delivered in the next frame.
    void TapOn(const engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }

    UIMain* main_ = nullptr;
};

}  // namespace maintest
