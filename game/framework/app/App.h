// The application object: the first game component the engine creates, the single scene-surviving
// home of the game. It runs the start-up sequence as a task and waits, once a frame and without a time
// limit, for the host's go-ahead before it builds the game.
#pragma once

#include "engine/routine/Routine.h"
#include "framework/app/BaseApp.h"
#include "framework/core/Task.h"

class App : public BaseApp<App> {
public:
    // How far the start-up sequence has come (for tests and the developer screen).
    enum class StartupStage { Created, Starting, WaitingForHost, GameBuilt };
    StartupStage Stage() const { return mStage; }

protected:
    void OnInitCompleted() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine BeforeEnterGame();

    // Seams of the start-up: each names one step whose subsystem is built later.
    void InitTweening();
    void HideLogViewer();
    void AddHostListener();
    bool IsHostInited() const;
    void CreateConfigTables();
    void CreateViewManager();
    void FitOrthoCameras();
    void StartGameController();
    void HookAdRewardTask();

    StartupStage mStage = StartupStage::Created;
    TaskPtr mStartupTask;
};
