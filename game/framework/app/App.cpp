// Start-up sequence and the application notifications.
#include "framework/app/App.h"

#include "engine/runtime/Application.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/log/LogUtilHelper.h"

void App::OnInitCompleted() {
    BaseApp<App>::OnInitCompleted();
    InitTweening();
    mStage = StartupStage::Starting;
    mStartupTask = TaskManager::Instance()->CreateTask(BeforeEnterGame(), true, false);
}

engine::Routine App::BeforeEnterGame() {
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    HideLogViewer();
    LogUtilHelper::InitLogUtil(true);
    AddHostListener();

    mStage = StartupStage::WaitingForHost;
    while (!IsHostInited()) co_yield nullptr;

    CreateConfigTables();
    CreateViewManager();
    FitOrthoCameras();
    StartGameController();
    HookAdRewardTask();
    mStage = StartupStage::GameBuilt;
    co_yield nullptr;
}

// The log file is written to disk on pause and on quit as well, so the last lines before the game is
// killed in the background or closed are not left in the writer's buffer.
void App::OnApplicationPause(bool paused) {
    BaseApp<App>::OnApplicationPause(paused);
    LogUtil::FlushOutput();
}

void App::OnApplicationQuit() {
    BaseApp<App>::OnApplicationQuit();
    LogUtil::FlushOutput();
}

// Placeholder until the tween service exists: recycling on, safe mode on, 200 tweens and 50 sequences.
void App::InitTweening() {}

// Placeholder until the in-game log viewer exists: it starts hidden.
void App::HideLogViewer() {}

// Placeholder until the host bridge exists: adds the host listener to this scene object.
void App::AddHostListener() {}

// Placeholder until the host bridge exists: without a listener the host never answers, so the
// start-up waits here, as it does on a device whose host stays silent.
bool App::IsHostInited() const { return false; }

// Placeholder until the design tables exist: ConfigManager.Create.
void App::CreateConfigTables() {}

// Placeholder until the view manager exists: the first access of UIManager.
void App::CreateViewManager() {}

// Placeholder until the interface cameras exist: UIOrthoCamera.StartWork.
void App::FitOrthoCameras() {}

// Placeholder until the scene controller exists: GameCtrl.StartGame.
void App::StartGameController() {}

// Placeholder until the player data exists: the listener's task hook to PlayerData.OnUpdateTaskAdReward.
void App::HookAdRewardTask() {}
