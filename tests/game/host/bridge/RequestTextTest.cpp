// The request texts on the wire: compact JSON with the keys in the fixed order of each type, and the
// configuration queries by number.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"
#include "game/host/HostTestSupport.h"
#include "host/bridge/AndroidImp.h"
#include "host/bridge/SDKProcessor.h"

using namespace hosttest;

namespace {
using RequestTextTest = ScriptedHostTest;

// A row pairs a deferred call with the exact text it must put on the wire. The call is held as a
// function so that building the table sends nothing; the loop decides when each one runs.
struct RequestCase {
    const char* what;
    std::function<void()> send;
    const char* text;
};
}  // namespace

TEST_F(RequestTextTest, EveryRequestHasItsKeysInTheFixedOrder) {
    // Expected texts are compared character by character, so key order counts: the report row has
    // its type last, while the other rows start with it.
    const std::vector<RequestCase> cases = {
        {"listener", [&] { sdk().SetListener(*listener_); }, R"({"type":0,"listenerGOName":"App"})"},
        {"exit", [&] { sdk().Exit(); }, R"({"type":1})"},
        {"report", [&] { sdk().ReportEvent("page", "view", "主界面", false, {}); },
         R"({"eventId":"page","key":"view","value":"主界面","type":2})"},
        {"vibrate", [&] { sdk().DoVibrate(1); }, R"({"type":3,"mode":1})"},
        {"preload", [&] { sdk().LoadRewardAd(ERewardAdType::FAST_DELIVERY); },
         R"({"type":4,"rewardType":3})"},
        {"rewarded", [&] { sdk().ShowRewardAd(nullptr, nullptr, ERewardAdType::DOUBLE_PROTIF); },
         R"({"type":5,"rewardType":2})"},
        {"forced", [&] { sdk().ShowForceAd(7, nullptr); }, R"({"type":6,"idx":7})"},
        {"banner", [&] { sdk().ShowBannerAd(1, 0); }, R"({"type":7,"idx":1,"status":0})"},
        {"info stream", [&] { sdk().ShowInfoStreamAd(1); }, R"({"type":8,"status":1})"},
        {"splash", [&] { sdk().ShowSplashAd(); }, R"({"type":9})"},
        {"user agreement", [&] { sdk().RequestNoParameter(FuncType::UserAgreement); }, R"({"type":10})"},
        {"privacy", [&] { sdk().RequestNoParameter(FuncType::PrivacyAgreement); }, R"({"type":11})"},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied before each send, so that index 0 below belongs to this row and not to the one
        // before.
        host_->requests.clear();
        c.send();
        // Fatal on purpose: with no request recorded, reading element 0 below would be undefined.
        ASSERT_EQ(host_->requests.size(), 1u);
        EXPECT_EQ(host_->requests[0], c.text);
    }
}

TEST_F(RequestTextTest, TheListenerRegistersAsItIsCreated) {
    engine::SceneObject* other = engine::SceneObject::Create("Other \"host\" 监听");
    other->AddComponent<SDKCallBackHandler>();
    ASSERT_EQ(host_->requests.size(), 1u);
    EXPECT_EQ(host_->requests[0], R"({"type":0,"listenerGOName":"Other \"host\" 监听"})");
}

TEST_F(RequestTextTest, ReportValuesAreFilledOnlyWithArguments) {
    // With an empty argument list the placeholder {0} stays in the text literally.
    sdk().ReportEvent("purchase", "store", "门店等级【{0}】", true, {});
    sdk().ReportEvent("purchase", "store", "门店等级【{0}】", false, {std::any(3)});
    // Arguments go in by position whatever their type: the string "house" replaces {0} and the
    // 64-bit 2 replaces {1}.
    sdk().ReportEvent("purchase", "decoration", "类型【{0}】等级【{1}】", false,
                      {std::any(std::string("house")), std::any(int64_t{2})});
    EXPECT_EQ(host_->requests,
              (std::vector<std::string>{
                  R"({"eventId":"purchase","key":"store","value":"门店等级【{0}】","type":2})",
                  R"({"eventId":"purchase","key":"store","value":"门店等级【3】","type":2})",
                  R"({"eventId":"purchase","key":"decoration","value":"类型【house】等级【2】","type":2})",
              }));
}

TEST_F(RequestTextTest, AStoppedBannerSendsNothing) {
    // One flag on the manager silences both routes, the direct call and the one through
    // SDKProcessor.
    sdk().IsStopBannerAd = true;
    sdk().ShowBannerAd(1, 1);
    SDKProcessor::Instance().ShowBannerAd(1, 1);
    EXPECT_TRUE(host_->requests.empty());
}

TEST_F(RequestTextTest, ConfigurationQueriesGoOutByNumber) {
    // Answers are keyed by the query's number. ScreenInfo goes out as 2 and finds this one;
    // UserGroupType goes out as 3, has no answer and yields an empty string.
    host_->configAnswers[2] = "[80,34,0,0]";
    EXPECT_EQ(sdk().GetConfig(ConfigType::ScreenInfo), "[80,34,0,0]");
    EXPECT_EQ(sdk().GetConfig(ConfigType::UserGroupType), "");
    EXPECT_EQ(host_->configQueries, (std::vector<int32_t>{2, 3}));
}

TEST_F(RequestTextTest, ForcedRequestRunsItsCallbackAtOnce) {
    int runs = 0;
    sdk().ShowForceAd(0, engine::Action::FromLambda([&] { ++runs; }, engine::Owner::None()));
    // Checked with no host answer and no frame in between: the callback runs inside ShowForceAd
    // itself, and the request is still sent.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(host_->requests.size(), 1u);
}

TEST(AndroidImpTest, WithoutAnActivityRequestsAreDroppedAndQueriesAnswerNothing) {
    testsupport::TempFolder data;
    engine::Engine engine{engine::EngineOptions{.dataDir = data.str()}};
    // Detaches any activity before the AndroidImp is built, so that HasActivity is false from its
    // start.
    engine::HostBridge::Attach(nullptr);
    AndroidImp imp;
    EXPECT_FALSE(imp.HasActivity());
    imp.request(R"({"type":1})");
    EXPECT_EQ(imp.getConfig(static_cast<int32_t>(ConfigType::ScreenInfo)), "");
    // The same query through the manager must also come back as an empty string rather than fail.
    EXPECT_EQ(SDKManager::Instance().GetConfig(ConfigType::AppVersion), "");
}
