// The start-up's first step hides the in-game log viewer the first scene holds, and goes on without
// one.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
// Thirty steps make one simulated second.
constexpr float kStep = 1.0f / 30;

class LogViewerStartupTest : public ::testing::Test {
protected:
    LogViewerStartupTest() {
        // The lambda captures this, so the registration must end before the fixture does.
        listenerId_ = LogViewer::AddVisibilityListener([this](bool v) { told_.push_back(v); });
    }
    // The body runs before the members are destroyed. told_ goes before engine_, so a viewer
    // hidden during the engine's teardown would otherwise report into a dead vector.
    ~LogViewerStartupTest() override { LogViewer::RemoveVisibilityListener(listenerId_); }

    testsupport::TempFolder data_;
    // Declared after data_, whose path it takes, and therefore destroyed before that folder.
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
    std::vector<bool> told_;
    int listenerId_ = 0;
};
}  // namespace

TEST_F(LogViewerStartupTest, TheFirstStepHidesAShownViewer) {
    auto* viewer = SceneObject::Create("LogViewer")->AddComponent<LogViewer>();
    viewer->Show();
    ASSERT_TRUE(viewer->visible());
    App* app = SceneObject::Create("App")->AddComponent<App>();
    engine_.Step(kStep);
    EXPECT_EQ(app->Stage(), App::StartupStage::GameBuilt);
    EXPECT_FALSE(viewer->visible());
    // The true comes from Show above and the false from the start-up, so the listener hears one
    // change each way.
    EXPECT_EQ(told_, (std::vector<bool>{true, false}));
}

TEST_F(LogViewerStartupTest, AHiddenViewerStaysHiddenAndKeepsTheStartUpLines) {
    auto* viewer = SceneObject::Create("LogViewer")->AddComponent<LogViewer>();
    SceneObject::Create("App")->AddComponent<App>();
    Log::Warning("a line from the first frame");
    engine_.Step(kStep);
    EXPECT_FALSE(viewer->visible());
    EXPECT_TRUE(told_.empty());
    ASSERT_GE(viewer->lineCount(), 1u);
    EXPECT_EQ(viewer->line(0).text, "a line from the first frame");
}

TEST_F(LogViewerStartupTest, WithoutAViewerTheStartUpGoesOn) {
    App* app = SceneObject::Create("App")->AddComponent<App>();
    engine_.Step(kStep);
    EXPECT_EQ(app->Stage(), App::StartupStage::GameBuilt);
    EXPECT_TRUE(told_.empty());
}
