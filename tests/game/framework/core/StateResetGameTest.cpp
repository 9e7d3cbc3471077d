// The game's part of the process-wide state reset: managers made in a run are dropped and made afresh,
// and the caches and records of a run (tuning values, toasts, the table loader) are forgotten.
#include <gtest/gtest.h>

#include <string>

#include "data/config/DataManager.h"
#include "data/config/GameConst.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StateReset.h"
#include "framework/app/GameComponents.h"
#include "framework/core/Singleton.h"
#include "screens/main/UIToast.h"
#include "support/TempFolder.h"

namespace {

class CountingManager : public Singleton<CountingManager> {
public:
    // Static, so it counts across instances, while value belongs to one instance and shows whether
    // that one is fresh.
    static inline int inits = 0;
    int value = 0;

protected:
    void OnInit() override { ++inits; }

private:
    friend class Singleton<CountingManager>;
    CountingManager() = default;
};

}  // namespace

TEST(StateResetGameTest, AManagerIsDroppedAndTheNextRunMakesAFreshOne) {
    // The reset drops the instance but doesn't touch this counter, so the test zeroes it itself.
    CountingManager::inits = 0;
    CountingManager::Instance().value = 7;
    engine::StateReset::ResetAll();
    EXPECT_FALSE(CountingManager::HasInstance());
    EXPECT_EQ(CountingManager::Instance().value, 0);
    // One for the instance that held 7 and one for its replacement.
    EXPECT_EQ(CountingManager::inits, 2);
}

TEST(StateResetGameTest, TuningValuesAreReadAgainAndTheLoaderAndToastsForgotten) {
    std::string table = R"([{"Key": "MAX_LEAFLET_CNT", "IntValue": 12}])";
    // Captures table by reference, so the loader returns whatever the string holds when it is
    // called. Any other table name gets an empty text.
    DataManager::CustomLoader = [&](const std::string& name) { return name == "GameConfig" ? table : ""; };
    EXPECT_EQ(GameConst::MAX_LEAFLET_CNT(), 12);
    {
        testsupport::TempFolder data;
        // Lives only in this block, so the run has ended and its objects are gone before the reset
        // below.
        engine::Engine run{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data.str()}};
        engine::RegisterEngineComponents();
        RegisterGameComponents();
        UIToast::ShowToast("hello");
        ASSERT_NE(UIToast::Instance(), nullptr);
        EXPECT_EQ(UIToast::Instance()->ContentText(), "hello");
    }

    engine::StateReset::ResetAll();
    // The reset empties the loader too, so it has to be set again before the next read.
    EXPECT_FALSE(DataManager::CustomLoader);
    EXPECT_EQ(UIToast::Instance(), nullptr);
    table = R"([{"Key": "MAX_LEAFLET_CNT", "IntValue": 20}])";
    DataManager::CustomLoader = [&](const std::string& name) { return name == "GameConfig" ? table : ""; };
    // Reading 20 shows that the value was loaded anew; the 12 read earlier would otherwise still
    // be kept.
    EXPECT_EQ(GameConst::MAX_LEAFLET_CNT(), 20);
}
