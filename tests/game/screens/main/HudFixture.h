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
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/UIManager.h"
#include "screens/main/UIMain.h"
#include "simulation/world/GameCtrl.h"
#include "support/TempFolder.h"

namespace hudtest {

inline constexpr float kFrame = 1.0f / 30;

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        logId_ = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors_.push_back(m);
        });
    }
    ~HudFixture() override {
        if (GameCtrl::HasInstance()) GameCtrl::Instance().Dispose();
        engine::Log::RemoveListener(logId_);
    }

    // Loads the first scene and runs its first frame, in which the start-up enters the school.
    void Boot() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Main"));
        Step(1);
        ASSERT_TRUE(GameCtrl::Instance().IsGameEntered());
    }
    // Boots, then opens the HUD as the start-up does: AddView, Init and Show without parameters.
    UIMain* OpenHud() {
        Boot();
        UIMain* hud = UIManager::Instance().AddView<UIMain>();
        if (!hud) return nullptr;
        hud->Init();
        hud->Show();
        Step(1);
        return hud;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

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

    static PlayerData& Player() { return PlayerData::Instance(); }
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
    // How many times the view manager was asked for a panel whose template does not exist.
    int MissingViewRequests(std::string_view name) const {
        const std::string line = "Can't get ui source:" + std::string(name);
        int n = 0;
        for (const auto& e : errors_) n += e.find(line) != std::string::npos ? 1 : 0;
        return n;
    }
    std::string Errors() const {
        std::string all;
        for (const auto& e : errors_) all += e + "\n";
        return all;
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
    std::vector<std::string> errors_;
    int logId_ = 0;
};

}  // namespace hudtest
