// The start-up builds the design tables once the host has answered: the five start tables are there
// when the game is built, the others wait for their first use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/config/ConfigManager.h"
#include "data/config/DataManager.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"
#include "support/TempFolder.h"

TEST(ConfigStartupTest, StartUpCreatesTheStartTablesFromTheAssets) {
    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data.str()}};
    std::vector<std::string> loads;
    DataManager::CustomLoader = [&](const std::string& name) {
        loads.push_back(name);
        return testsupport::ReadAll(std::string(DS_ASSETS_DIR) + "/Cfg/" + name + ".json");
    };
    App* app = engine::SceneObject::Create("App")->AddComponent<App>();
    engine.Step(1.0f / 30);
    DataManager::CustomLoader = nullptr;
    ASSERT_EQ(app->Stage(), App::StartupStage::GameBuilt);
    // The five start tables come first; the player data's start-up may read others after them.
    ASSERT_GE(loads.size(), 5u);
    loads.resize(5);
    EXPECT_EQ(loads, (std::vector<std::string>{"Ornament", "Staff", "Theatre", "Guide", "BlackManReward"}));
    ASSERT_TRUE(ConfigManager::HasInstance());
    EXPECT_NE(ConfigManager::Instance().GetGuideDataById(1), nullptr);
    EXPECT_NE(ConfigManager::Instance().GetOrnamentCfg("desk", 1), nullptr);
}
