// Shared set-up of the host bridge tests: an engine, a scripted host attached as the bridge, the game's
// listener on "App" registered and answered, and recorders for the advertisement callbacks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "host/bridge/SDKManager.h"
#include "support/ScriptedHost.h"
#include "support/TempFolder.h"

namespace hosttest {

constexpr float kStep = 1.0f / 30;

// Records each callback as "<name>:<what>" into a shared log.
struct Recorder {
    Recorder(std::string n, std::vector<std::string>& sink) : name(std::move(n)), log(&sink) {}
    std::string name;
    std::vector<std::string>* log;
    void Rewarded() { log->push_back(name + ":rewarded"); }
    void Shown() { log->push_back(name + ":shown"); }
    void Task() { log->push_back(name + ":task"); }
    engine::Action OnRewarded() {
        return engine::Action::Bind<&Recorder::Rewarded>(this, engine::Owner::None());
    }
    engine::Action OnShown() { return engine::Action::Bind<&Recorder::Shown>(this, engine::Owner::None()); }
    engine::Action OnTask() { return engine::Action::Bind<&Recorder::Task>(this, engine::Owner::None()); }
};

class ScriptedHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        Frame();  // the host's "OnInitSuccess" arrives
        ASSERT_TRUE(listener_->IsInited());
        listener_->onTaskHandler = tasks_.OnTask();
        host_->requests.clear();
    }
    void Frame() { engine_.Step(kStep); }
    void Advance(double seconds) { static_cast<engine::SimulatedClock&>(engine_.clock()).Advance(seconds); }
    SDKManager& sdk() { return SDKManager::Instance(); }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
    std::shared_ptr<testsupport::ScriptedHost> host_ = testsupport::ScriptedHost::Attach();
    SDKCallBackHandler* listener_ = engine::SceneObject::Create("App")->AddComponent<SDKCallBackHandler>();
    std::vector<std::string> log_;
    Recorder a_{"A", log_}, b_{"B", log_}, tasks_{"hook", log_};
};

}  // namespace hosttest
