// The HUD's test fixture: the real first scene, tables and templates over a temporary data folder,
// booted headless; the HUD is opened through the view manager as the start-up does, and controls are
// tapped through the real event system at their place on the design screen.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "framework/core/PEventSystem.h"
#include "framework/ui/Atlas.h"
#include "framework/ui/AtlasImage.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"
#include "simulation/world/GameCtrl.h"
#include "support/GuideRunner.h"
#include "ScreenFixture.h"

namespace hudtest {

using screentest::kFrame;

class HudFixture : public screentest::ScreenFixture {
protected:
    // Loads the first scene and runs its first frame, in which the start-up builds the school and opens
    // the title; then ends the title and enters the school, as the title's tap does for a player who
    // has seen the opening comic.
    void Boot() {
        LoadFirstScene();
        guidetest::SkipTutorial();  // the HUD's tests play a player past the tutorial
        if (BaseUI* title = UIManager::Instance().TryGetView("UIStartUp")) title->DestroySelf();
        GameCtrl::Instance().EnterGame();
        Step(1);
        ASSERT_TRUE(GameCtrl::Instance().IsGameEntered());
    }
    // Boots, then opens the HUD as the start-up does.
    UIMain* OpenHud() {
        Boot();
        return ShowHud();
    }
    // Opens the HUD as the start-up does once the school is entered: AddView, Init and Show without
    // parameters, then one frame.
    UIMain* ShowHud() {
        UIMain* hud = UIManager::Instance().AddView<UIMain>();
        if (!hud) return nullptr;
        hud->Init();
        hud->Show();
        Step(1);
        return hud;
    }

    // The HUD's descendant at `path`; fails the test when absent.
    static engine::SceneObject* At(UIMain* hud, std::string_view path) {
        engine::SceneObject* obj = hud->sceneObject()->FindPath(path);
        EXPECT_NE(obj, nullptr) << path;
        return obj;
    }
    static bool Shows(UIMain* hud, std::string_view path) {
        engine::SceneObject* obj = At(hud, path);
        return obj && obj->activeInHierarchy();
    }

    // A press and release at the control's centre on the screen, through the event system.
    void Tap(UIMain* hud, std::string_view path) {
        engine::SceneObject* obj = At(hud, path);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
        engine::PointerInput::Tap(engine::RectTransformUtility::ScreenCenter(*obj->rectTransform()));
        Step(1);
    }

    // A panel opened as the game opens it: AddView, Init and Show, then one frame.
    template <class T>
    T* Open(const ObjectArray& parameters = {}) {
        T* panel = UIManager::Instance().AddView<T>();
        if (panel == nullptr) return nullptr;
        panel->Init();
        panel->Show(parameters);
        Step(1);
        return panel;
    }

    static PlayerData& Player() { return PlayerData::Instance(); }
    static void SetCoins(int64_t coins) { Player().Info()->Coin = engine::Decimal(coins); }
    static int64_t Coins() { return Player().Info()->Coin.ToInt64(); }
    static void SetPopularity(int32_t popularity) { Player().Info()->Popularity = popularity; }
    // Enters the feature in the save without announcing it.
    static void Unlock(int32_t feature) {
        auto& list = Player().Info()->UnlockedSystemList;
        if (!list) list.emplace();
        list->push_back(feature);
    }
    // Raised as the game data raises it (the bus drops events without a sender).
    static void Broadcast(PEvent evt, ObjectArray params = {}) {
        PEventSystem::Instance().BroadcastEvent(evt, &Player(), std::move(params));
    }
    // Steps to just past a whole second of real time, so the next frames read the same game-clock second.
    void AlignToWholeSecond() {
        while (engine::Time::realtimeSinceStartup() - std::floor(engine::Time::realtimeSinceStartup()) > 0.02) Step(1);
    }
    // Opens each view; every image in it names a sprite its atlas has, and nothing logged an error.
    void ExpectEverySpriteInItsAtlas(const std::vector<const char*>& views) {
        for (const char* name : views) {
            SCOPED_TRACE(name);
            BaseUI* view = UIManager::Instance().AddView(name);
            ASSERT_NE(view, nullptr) << Errors();
            std::vector<AtlasImage*> images;
            view->sceneObject()->GetComponentsInChildren<AtlasImage>(images, true);
            ASSERT_FALSE(images.empty());
            for (AtlasImage* image : images) {
                ASSERT_NE(image->atlas(), nullptr) << image->sceneObject()->name();
                EXPECT_NE(image->atlas()->GetSprite(image->spriteName()), nullptr)
                    << image->sceneObject()->name() << ": " << image->spriteName();
            }
        }
        EXPECT_TRUE(errors_.empty()) << Errors();
    }
    // How many times the view manager was asked for a panel whose template does not exist.
    int MissingViewRequests(std::string_view name) const {
        const std::string line = "Can't get ui source:" + std::string(name);
        int n = 0;
        for (const auto& e : errors_) n += e.find(line) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace hudtest
