// The desktop substitute: it answers inside the request, registers one listener, and reports a
// listener it cannot find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/host/HostTestSupport.h"
#include "host/bridge/PCImp.h"
#include "host/bridge/SDKProcessor.h"
#include "support/LogCapture.h"

using namespace hosttest;

namespace {

// Runs the bridge without attaching a scripted host, so requests go to the desktop substitute.
// Adding the listener component registers it by itself, and that must come before the
// advertisement requests, whose answers go to it.
class PCImpTest : public ::testing::Test {
protected:
    // The cast is to a reference, so a platform of another type throws std::bad_cast instead of
    // giving a null pointer.
    PCImp& desktop() { return dynamic_cast<PCImp&>(SDKManager::Instance().Imp().platform()); }
    SDKCallBackHandler* AddListener(const char* objectName) {
        return engine::SceneObject::Create(objectName)->AddComponent<SDKCallBackHandler>();
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.dataDir = data_.str()}};
    std::vector<std::string> log_;
    Recorder a_{"A", log_}, tasks_{"hook", log_};
};

}  // namespace

TEST_F(PCImpTest, TheListenerIsAnsweredInsideItsRegistrationAndASecondIsIgnored) {
    testsupport::LogCapture log;
    SDKCallBackHandler* first = AddListener("App");
    EXPECT_TRUE(first->IsInited());
    EXPECT_EQ(desktop().Listener(), first->sceneObject());
    SDKCallBackHandler* second = AddListener("Other");
    EXPECT_FALSE(second->IsInited());
    EXPECT_EQ(desktop().Listener(), first->sceneObject());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PCImpTest, AListenerThatCannotBeFoundIsReported) {
    testsupport::LogCapture log;
    SDKCallBackHandler* hidden = AddListener("App");  // found: the substitute now knows it
    // Destroyed at once, not at the end of the frame, so the request on the next line already
    // finds no listener under either name.
    engine::Object::DestroyImmediate(hidden->sceneObject());
    SDKManager::Instance().Imp().platform().request(R"({"type":0,"listenerGOName":"Nobody"})");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("pc sdk listener is null"), std::string::npos);

    // A destroyed listener is forgotten: a new one registers afresh.
    EXPECT_TRUE(AddListener("App")->IsInited());
}

TEST_F(PCImpTest, ARewardedRequestIsShownAndWatchedBeforeTheCallReturns) {
    SDKCallBackHandler* listener = AddListener("App");
    listener->onTaskHandler = tasks_.OnTask();
    engine_.Step(kStep);
    SDKProcessor::Instance().ShowRewardAd(ERewardAdType::COMMON, a_.OnRewarded(), a_.OnShown());
    // No frame runs after the request, so the full log proves that the answers came inside the
    // call, with shown before rewarded and the task hook last.
    EXPECT_EQ(log_, (std::vector<std::string>{"A:shown", "A:rewarded", "hook:task"}));
}

TEST_F(PCImpTest, AForcedAdIsWatchedAtOnceAndOtherRequestsAreAnsweredQuietly) {
    AddListener("App");
    // 90 steps of 1/30 second bring the game clock to 3 seconds, the value expected in ForceAdTime
    // once the advertisement counts as watched.
    for (int i = 0; i < 90; ++i) engine_.Step(kStep);
    testsupport::LogCapture warnings;
    SDKManager& sdk = SDKManager::Instance();
    sdk.ShowForceAd(0, nullptr);
    EXPECT_FLOAT_EQ(sdk.ForceAdTime, 3.0f);
    sdk.ShowBannerAd(0, 1);
    sdk.Exit();
    sdk.DoVibrate(1);
    sdk.ReportEvent("page", "view", "主界面", false, {});
    sdk.Imp().platform().request("not json");  // only the substitute's own malformed input is warned about
    EXPECT_EQ(warnings.warnings.size(), 1u);
}

TEST_F(PCImpTest, OnlyTheVersionIsConfigured) {
    AddListener("App");
    EXPECT_EQ(SDKManager::Instance().GetConfig(ConfigType::AppVersion), PCImp::kAppVersion);
    // The other settings tested give an empty string, not an error, so callers must cope with an
    // empty value on the desktop.
    for (ConfigType t : {ConfigType::VersionCode, ConfigType::ScreenInfo, ConfigType::UserGroupType}) {
        EXPECT_EQ(SDKManager::Instance().GetConfig(t), "");
    }
}
