// Start-up sequence and the application notifications.
#include "framework/app/App.h"

#include "data/config/ConfigManager.h"
#include "data/player/PlayerData.h"
#include "data/player/SaveStatus.h"
#include "engine/logviewer/LogViewer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/core/TaskManager.h"
#include "framework/log/LogUtil.h"
#include "framework/log/LogUtilHelper.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIOrthoCamera.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "simulation/world/GameCtrl.h"

void App::OnInitCompleted() {
    BaseApp<App>::OnInitCompleted();
    InitTweening();
    mStage = StartupStage::Starting;
    mStartupTask = TaskManager::Instance()->CreateTask(this, BeforeEnterGame(), true, false);
}

engine::Routine App::BeforeEnterGame() {
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
    HideLogViewer();
    LogUtilHelper::InitLogUtil(true);
    SaveStatus::Watch();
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

// Recycling on, safe mode on, logging left as the service has it; then room for 200 tweens and 50
// sequences.
void App::InitTweening() {
    engine::TweenSettings settings;
    settings.recycleTweens = true;
    settings.safeMode = true;
    engine::Tweens::Init(settings);
    engine::Tweens::SetCapacity(200, 50);
}

// The first scene holds the viewer; a scene without one has nothing to hide.
void App::HideLogViewer() {
    if (auto* viewer = engine::Engine::Instance().FindObjectOfType<engine::LogViewer>()) viewer->Hide();
}

// The listener registers with the host as it is created; the desktop substitute answers inside that
// call, a host application some frames later.
void App::AddHostListener() { sceneObject()->AddComponent<SDKCallBackHandler>(); }

bool App::IsHostInited() const {
    const auto* listener = sceneObject()->GetComponent<SDKCallBackHandler>();
    return listener != nullptr && listener->IsInited();
}

void App::CreateConfigTables() { ConfigManager::Instance().Create(); }

// The first access makes the view manager: it measures the screen and takes the canvas and its camera.
void App::CreateViewManager() { UIManager::Instance(); }

void App::FitOrthoCameras() { UIOrthoCamera::StartWork(); }

void App::StartGameController() { GameCtrl::Instance().StartGame(); }

// From now on every watched rewarded advertisement counts one step of the ad-view tasks.
void App::HookAdRewardTask() {
    if (auto* listener = sceneObject()->GetComponent<SDKCallBackHandler>()) {
        listener->onTaskHandler = engine::Action::Bind<&PlayerData::OnUpdateTaskAdReward>(
            &PlayerData::Instance(), engine::Owner::None());
    }
}
