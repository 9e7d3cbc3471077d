// The start-up's wait for the host: the desktop substitute lets it through in the first frame, a host
// application when its go-ahead arrives, a silent host never; and the program's headless run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "data/player/PlayerData.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"
#include "framework/core/TaskManager.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "support/ScriptedHost.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;

class AppHostStartupTest : public ::testing::Test {
protected:
    AppHostStartupTest() {
        logId_ = Log::AddListener(
            [this](const std::string& m, const std::string&, LogType) { lines_.push_back(m); });
    }
    ~AppHostStartupTest() override { Log::RemoveListener(logId_); }
    App* MakeApp() { return SceneObject::Create("App")->AddComponent<App>(); }
    bool Logged(const std::string& part) const {
        for (const auto& l : lines_) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
    std::vector<std::string> lines_;
    int logId_ = 0;
};

// Runs the program and answers its exit code and everything it printed.
int RunProgram(const std::string& args, std::string& output) {
    const std::string command = std::string(DS_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    return pclose(pipe);
}

}  // namespace

TEST_F(AppHostStartupTest, TheDesktopSubstituteLetsTheStartUpThroughInItsFirstFrame) {
    App* app = MakeApp();
    engine_.Step(kStep);
    EXPECT_EQ(app->Stage(), App::StartupStage::GameBuilt);
    const auto* listener = app->sceneObject()->GetComponent<SDKCallBackHandler>();
    ASSERT_NE(listener, nullptr);
    EXPECT_TRUE(listener->IsInited());
    EXPECT_FALSE(Logged("pc sdk listener is null"));
}

TEST_F(AppHostStartupTest, AHostApplicationLetsItThroughWhenItsAnswerArrives) {
    auto host = testsupport::ScriptedHost::Attach();
    host->answerInit = false;
    App* app = MakeApp();
    for (int i = 0; i < 100; ++i) engine_.Step(kStep);
    EXPECT_EQ(app->Stage(), App::StartupStage::WaitingForHost);
    EXPECT_EQ(host->requests, std::vector<std::string>{R"({"type":0,"listenerGOName":"App"})"});

    host->Answer("OnInitSuccess", "");
    engine_.Step(kStep);  // delivered in the input phase, seen by the start-up in the same frame
    EXPECT_EQ(app->Stage(), App::StartupStage::GameBuilt);
}

TEST(AppHeadlessRunTest, AHeadlessRunStartsWithoutAnyHostError) {
    testsupport::TempFolder data;
    for (const char* scene : {"Main", "TestScreen"}) {
        SCOPED_TRACE(scene);
        std::string output;
        const int rc = RunProgram(
            "--headless --frames 30 --scene " + std::string(scene) + " --data " + data.str(), output);
        EXPECT_EQ(rc, 0) << output;
        EXPECT_EQ(output.find("pc sdk listener is null"), std::string::npos) << output;
        EXPECT_EQ(output.find("[host]"), std::string::npos) << output;
    }
}

// The start-up routine belongs to its App: an App destroyed while it waits for the host (at once or by
// a pending Destroy) never resumes it, not even when the answer comes.
TEST_F(AppHostStartupTest, ADestroyedAppNeverResumesItsStartUp) {
    for (bool immediate : {false, true}) {
        auto host = testsupport::ScriptedHost::Attach();
        host->answerInit = false;
        App* app = MakeApp();
        for (int i = 0; i < 3; ++i) engine_.Step(kStep);
        ASSERT_EQ(app->Stage(), App::StartupStage::WaitingForHost);
        if (immediate) {
            Object::DestroyImmediate(app->sceneObject());
        } else {
            Object::Destroy(app->sceneObject());
        }
        for (int i = 0; i < 3; ++i) engine_.Step(kStep);  // IsHostInited on a freed App would crash here
        host->Answer("OnInitSuccess", "");
        engine_.Step(kStep);
        EXPECT_EQ(TaskManager::Instance()->TaskCount(), 0u) << immediate;
        EXPECT_FALSE(PlayerData::HasInstance()) << immediate;
    }
}

// A second App destroys itself on waking: its start-up never takes a step (one request to the host).
TEST_F(AppHostStartupTest, ASecondAppNeverRunsTheStartUp) {
    auto host = testsupport::ScriptedHost::Attach();
    host->answerInit = false;
    App* first = MakeApp();
    const Ref<App> second(SceneObject::Create("App2")->AddComponent<App>());
    for (int i = 0; i < 5; ++i) engine_.Step(kStep);
    EXPECT_FALSE(second);
    EXPECT_EQ(host->requests.size(), 1u);
    EXPECT_EQ(first->Stage(), App::StartupStage::WaitingForHost);
    host->Answer("OnInitSuccess", "");
    engine_.Step(kStep);
    EXPECT_EQ(first->Stage(), App::StartupStage::GameBuilt);
}
