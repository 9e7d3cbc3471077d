// The simulation's test fixture: the real first scene and tables over a temporary data folder, booted
// headless with the main-screen double and the scripted random service, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeUIMain.h"
#include "ScriptedSimRandom.h"
#include "data/player/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "framework/app/GameComponents.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/UIManager.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarCenter.h"
#include "simulation/cars/Subject23Center.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/ReceptionCenter.h"
#include "simulation/students/SchoolCenter.h"
#include "simulation/students/Student.h"
#include "simulation/students/Subject1Center.h"
#include "simulation/world/DropPoint.h"
#include "simulation/world/GameCtrl.h"
#include "simulation/world/Map.h"
#include "support/GuideRunner.h"
#include "support/TempFolder.h"

namespace simtest {

inline constexpr float kFrame = 1.0f / 30;

class SchoolFixture : public ::testing::Test {
protected:
    SchoolFixture() {
        logId_ = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors_.push_back(m);
        });
        auto random = std::make_unique<ScriptedSimRandom>();
        random_ = random.get();
        SimRandom::Set(std::move(random));
    }
    ~SchoolFixture() override {
        if (GameCtrl::HasInstance()) GameCtrl::Instance().Dispose();
        SimRandom::Set(nullptr);
        engine::Log::RemoveListener(logId_);
    }

    // Loads the first scene and runs its first frame, in which the start-up builds the school and opens
    // the title; then ends the title and enters the school as the title's tap does. The main screen the entry loads
    // attaches itself to the simulation; the double takes its place again.
    void Boot() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Main"));
        Step(1);
        guidetest::SkipTutorial();  // the school's tests play a player past the tutorial
        if (BaseUI* title = UIManager::Instance().TryGetView("UIStartUp")) {
            title->sceneObject()->SetActive(false);  // its mask takes no tap while its destroy waits
            title->DestroySelf();
        }
        GameCtrl::Instance().EnterGame();
        UIMainLink::Attach(&ui_);
        ASSERT_TRUE(GameCtrl::Instance().IsGameEntered());
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.Step(kFrame);
            ui_.Tick(kFrame);
        }
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }
    // Steps until `done` holds, at most `maxSeconds`; false when it never did.
    template <class F>
    bool StepUntil(F done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 30.0f); ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }

    static GameCtrl& Ctrl() { return GameCtrl::Instance(); }
    static PlayerData& Player() { return PlayerData::Instance(); }
    static SchoolCenter& School() { return *Ctrl().SCHCenter(); }
    static ReceptionCenter& Reception() { return *Ctrl().ReceCenter(); }
    static Subject1Center& Sub1() { return *Ctrl().Sub1Center(); }
    static Subject23Center& Sub23() { return *Ctrl().Sub23Center(); }
    static CarCenter& Cars() { return *Ctrl().CCenter(); }
    std::string Errors() const {
        std::string all;
        for (const auto& e : errors_) all += e + "\n";
        return all;
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
    FakeUIMain ui_;
    ScriptedSimRandom* random_ = nullptr;
    std::vector<std::string> errors_;
    int logId_ = 0;
};

}  // namespace simtest
