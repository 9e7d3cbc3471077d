// The tasks' test fixture: the real game booted headless with the HUD, the task manager over the
// player's save, and taps through the event system on any panel.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/player/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseUI.h"
#include "guide/TaskMgr.h"
#include "../screens/main/HudFixture.h"

namespace tasktest {

class TaskFixture : public hudtest::HudFixture {
protected:
    static TaskMgr& Tasks() { return TaskMgr::Instance(); }
    static GuideTask& Guide() { return *TaskMgr::Instance().GuideTaskData(); }
    static TaskData& GuideRecord() { return *Player().Info()->GuideTaskInfo; }
    static int64_t Coins() { return static_cast<int64_t>(Player().Info()->Coin.ToDouble()); }

    // A press and release at the middle of `path` below `panel`, delivered in the next frame.
    void TapIn(BaseUI* panel, std::string_view path) {
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    void TapObject(engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name() << " is hidden";
        engine::Canvas::UpdateCanvases();
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    static std::string TextIn(BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<missing>");
    }
    static bool ShowsIn(BaseUI* panel, std::string_view path) {
        engine::SceneObject* obj = panel->sceneObject()->FindPath(path);
        return obj && obj->activeInHierarchy();
    }
    // Saves as a pause does, then starts again over the same data folder.
    void SaveAndRelaunch() {
        engine_->NotifyPause(true);
        Step(1);
        Relaunch();
    }
};

}  // namespace tasktest
