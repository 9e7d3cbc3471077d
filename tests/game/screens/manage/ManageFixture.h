// The management screens' test fixture: the running school with its HUD, the management window opened
// as its openers open it, taps through the real event system at a control's place, the toast on screen
// and the player's coins and popularity set directly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/config/ConfigManager.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/screens/main/HudFixture.h"
#include "game/screens/main/ToastProbe.h"
#include "framework/util/GameUtils.h"
#include "screens/manage/CarUIItem.h"
#include "screens/manage/UIDriveManager.h"
#include "screens/manage/UIItemMsg.h"

namespace managetest {

class ManageFixture : public hudtest::HudFixture {
protected:
    // The window as an opener shows it: AddView, Init, Show with the parameters.
    UIDriveManager* OpenManager(const ObjectArray& parameters = {}) {
        auto* window = UIManager::Instance().AddView<UIDriveManager>();
        if (!window) return nullptr;
        window->Init();
        window->Show(parameters);
        Step(1);
        return window;
    }
    // The HUD up and the window opened from its management button.
    UIDriveManager* OpenFromHud() {
        UIMain* hud = OpenHud();
        if (!hud) return nullptr;
        Tap(hud, "Bottom/Left/SchoolManagerBtn");
        auto* window = UIManager::Instance().TryGetView<UIDriveManager>();
        return window && window->IsShow() ? window : nullptr;
    }
    static engine::SceneObject* Find(engine::Component* root, std::string_view path) {
        engine::SceneObject* obj = root->sceneObject()->FindPath(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    static bool Shows(engine::Component* root, std::string_view path) {
        engine::SceneObject* obj = Find(root, path);
        return obj && obj->activeInHierarchy();
    }
    static std::string TextAt(engine::Component* root, std::string_view path) {
        engine::SceneObject* obj = Find(root, path);
        const engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }
    // A press and release at the object's centre on the screen.
    void TapObject(engine::SceneObject* obj) {
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << obj->name() << " is hidden";
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }
    void TapAt(engine::Component* root, std::string_view path) { TapObject(Find(root, path)); }

    // The shown tile of that car on the car grid, or null.
    static CarUIItem* CarTile(UIDriveManager* window, const std::string& id) {
        engine::LoopGridView* grid = window->CarGrid();
        for (int i = 0; grid && i < grid->itemCount(); ++i) {
            engine::LoopItem* item = grid->GetShownItem(i);
            auto* tile = item ? item->sceneObject()->GetComponent<CarUIItem>() : nullptr;
            if (tile && tile->Id() == id) return tile;
        }
        return nullptr;
    }
    static bool HasColour(engine::Component* root, std::string_view path, std::string_view hex) {
        engine::SceneObject* obj = Find(root, path);
        const engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text && text->color() == GameUtils::ConverHexToColor(hex);
    }

    static std::string Toast() { return toastprobe::Shown(); }
    static UIItemMsg* ItemMsg() {
        auto* msg = UIManager::Instance().TryGetView<UIItemMsg>();
        return msg && msg->IsShow() ? msg : nullptr;
    }
    // Saves as a pause does, ends the run and boots the school again over the same data folder.
    void SaveAndRestart() {
        engine_->NotifyPause(true);
        Step(1);
        Relaunch();
        Boot();
    }
};

}  // namespace managetest
