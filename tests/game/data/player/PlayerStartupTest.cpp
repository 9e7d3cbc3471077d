// The player data in the application's start-up: made by the start-up with the game's own tables, and
// counting every watched rewarded advertisement through the host listener's task hook.
#include <gtest/gtest.h>

#include "data/player/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"
#include "guide/TaskMgr.h"
#include "host/bridge/SDKCallBackHandler.h"
#include "support/TempFolder.h"

TEST(PlayerStartupTest, TheStartUpMakesThePlayerDataAndHooksTheAdvertisementTask) {
    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data.str()}};
    App* app = engine::SceneObject::Create("App")->AddComponent<App>();
    engine.Step(1.0f / 30);
    ASSERT_EQ(app->Stage(), App::StartupStage::GameBuilt);
    const PlayerProperty* info = PlayerData::Instance().Info();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(PlayerData::Instance().GetAllOwnCars(), (std::vector<int32_t>{1001, 1002}));
    EXPECT_TRUE(PlayerData::Instance().IsReachOrnamentLevel("desk", 1));

    auto* listener = app->sceneObject()->GetComponent<SDKCallBackHandler>();
    ASSERT_NE(listener, nullptr);
    const int64_t checks = TaskMgr::Instance().CheckCount();
    listener->OnRewardAd(ADResult{2, std::nullopt});
    EXPECT_EQ(TaskMgr::Instance().CheckCount(), checks + 1);
    EXPECT_EQ(TaskMgr::Instance().Checks().back().type, TaskType::ADShowCount);
    listener->OnRewardAd(ADResult{3, std::nullopt});  // not watched: not counted
    EXPECT_EQ(TaskMgr::Instance().CheckCount(), checks + 1);
    PlayerData::Instance().Dispose();
}
