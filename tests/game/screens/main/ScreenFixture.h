// What the screens' test fixtures share: the real first scene, tables and templates over a temporary
// data folder, booted headless and stepped frame by frame, with every error the run logs kept.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "framework/app/GameComponents.h"
#include "simulation/world/GameCtrl.h"
#include "support/TempFolder.h"

namespace screentest {

inline constexpr float kFrame = 1.0f / 30;

class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture() {
        engine::PointerInput::Clear();
        logId_ = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors_.push_back(m);
        });
    }
    ~ScreenFixture() override {
        if (GameCtrl::HasInstance()) GameCtrl::Instance().Dispose();
        engine::Log::RemoveListener(logId_);
    }

    // Loads the first scene and runs its first frame, in which the start-up builds the school and opens
    // the title.
    void LoadFirstScene() {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        ASSERT_TRUE(engine::SceneLoader::Load("Scenes/Main"));
        Step(1);
    }
    // Ends this run as a killed process would (nothing more is saved) and starts a fresh engine over
    // the same data folder; the caller loads the first scene again.
    void Relaunch() {
        if (GameCtrl::HasInstance()) GameCtrl::Instance().Dispose();
        engine_.reset();
        engine::StateReset::ResetAll();  // a new process starts without the old run's singletons
        engine::PointerInput::Clear();
        engine_.emplace(engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_->Step(kFrame);
            engine::Canvas::UpdateCanvases();  // as drawing does at the end of every frame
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
    std::string Errors() const {
        std::string all;
        for (const auto& e : errors_) all += e + "\n";
        return all;
    }

    testsupport::TempFolder data_;
    std::optional<engine::Engine> engine_{std::in_place,
                                          engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data_.str()}};
    std::vector<std::string> errors_;
    int logId_ = 0;
};

}  // namespace screentest
