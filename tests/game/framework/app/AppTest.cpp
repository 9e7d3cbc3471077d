// The application object's callback lists, their walks, the game clock and the start-up up to the
// wait for the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "framework/app/App.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;
std::vector<std::string> gRuns;

struct Callbacks {
    explicit Callbacks(std::string n) : name(std::move(n)) {}
    std::string name;
    App* app = nullptr;
    std::vector<UpdateCallback> toRemove;
    bool removeSelf = false;
    bool addLate = false;
    Callbacks* late = nullptr;
    void Run() {
        gRuns.push_back(name);
        if (removeSelf) app->UnRegisterUpdate(Self());
        for (auto& cb : toRemove) app->UnRegisterUpdate(cb);
        if (addLate && late) app->RegisterUpdate(late->Self());
    }
    void Paused(bool paused) { gRuns.push_back(name + (paused ? ":pause" : ":resume")); }
    UpdateCallback Self() { return UpdateCallback::Bind<&Callbacks::Run>(this, engine::Owner::None()); }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        gRuns.clear();
        for (auto* c : {&a_, &b_, &c_, &d_}) c->app = app_;
    }
    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
    App* app_ = SceneObject::Create("App")->AddComponent<App>();
    Callbacks a_{"A"}, b_{"B"}, c_{"C"}, d_{"D"};
};
}  // namespace

TEST_F(AppTest, ReRegisteredCallbackMovesToTheEndAndRunsFirst) {
    app_->RegisterUpdate(a_.Self());
    app_->RegisterUpdate(b_.Self());
    app_->RegisterUpdate(a_.Self());
    EXPECT_EQ(app_->UpdateCount(), 2u);
    engine_.Step(kStep);
    EXPECT_EQ(gRuns, (std::vector<std::string>{"A", "B"}));
}

TEST_F(AppTest, RemovalsDuringTheWalkAreSafe) {
    for (auto* c : {&a_, &b_, &c_}) app_->RegisterUpdate(c->Self());
    c_.removeSelf = true;
    engine_.Step(kStep);
    EXPECT_EQ(gRuns, (std::vector<std::string>{"C", "B", "A"}));
    gRuns.clear();
    engine_.Step(kStep);
    EXPECT_EQ(gRuns, (std::vector<std::string>{"B", "A"}));

    // A callback removing two entries the walk has yet to reach: indices past the end are skipped and
    // the walk goes on downwards, so D, now at index 0, is reached a second time in that frame.
    gRuns.clear();
    app_->RegisterUpdate(d_.Self());
    d_.toRemove = {a_.Self(), b_.Self()};
    engine_.Step(kStep);
    EXPECT_EQ(gRuns, (std::vector<std::string>{"D", "D"}));
}

TEST_F(AppTest, CallbackRegisteredDuringTheWalkRunsNextFrame) {
    a_.addLate = true;
    a_.late = &b_;
    app_->RegisterUpdate(a_.Self());
    engine_.Step(kStep);
    EXPECT_EQ(gRuns, (std::vector<std::string>{"A"}));
    a_.addLate = false;
    gRuns.clear();
    engine_.Step(kStep);
    EXPECT_EQ(gRuns, (std::vector<std::string>{"B", "A"}));
}

TEST_F(AppTest, NullEntriesAreDroppedByTheNextWalk) {
    engine_.Step(kStep);  // the start-up registers the game's own standing entries
    const size_t standing = app_->UpdateCount();
    app_->RegisterUpdate(UpdateCallback());
    app_->RegisterUpdate(a_.Self());
    EXPECT_EQ(app_->UpdateCount(), standing + 2);
    engine_.Step(kStep);
    EXPECT_EQ(app_->UpdateCount(), standing + 1);
    EXPECT_EQ(gRuns, std::vector<std::string>{"A"});
}

TEST_F(AppTest, DestroyedOwnerIsDroppedNotCalled) {
    struct Ticker : Component {
        int* hits;
        void Tick() { ++*hits; }
    };
    int hits = 0;
    engine_.Step(kStep);  // the start-up registers the game's own standing entries
    const size_t standing = app_->UpdateCount();
    auto* t = SceneObject::Create("T")->AddComponent<Ticker>();
    t->hits = &hits;
    app_->RegisterUpdate(UpdateCallback::Bind<&Ticker::Tick>(t));
    engine_.Step(kStep);
    Object::DestroyImmediate(t->sceneObject());
    engine_.Step(kStep);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(app_->UpdateCount(), standing);
}

TEST_F(AppTest, PauseCallbacksGetTheFlagAndQuitRunsTheQuitList) {
    app_->RegisterPause(PauseCallback::Bind<&Callbacks::Paused>(&a_, engine::Owner::None()));
    app_->RegisterQuit(a_.Self());
    engine_.NotifyPause(true);
    engine_.NotifyPause(false);
    engine_.NotifyQuit();
    EXPECT_EQ(gRuns, (std::vector<std::string>{"A:pause", "A:resume", "A"}));
}

TEST_F(AppTest, GameClockIsLaunchPlusWholeRealSeconds) {
    auto clock = std::make_unique<SimulatedClock>(1'700'000'000'500);
    SimulatedClock* raw = clock.get();
    Engine::Instance().SetClock(std::move(clock));
    App* fresh = nullptr;
    {
        // The launch time is read at creation: make a new App after swapping the clock.
        Object::DestroyImmediate(app_->sceneObject());
        fresh = SceneObject::Create("App")->AddComponent<App>();
    }
    EXPECT_EQ(fresh->NowUnixTime(), 1'700'000'000);
    raw->Advance(0.9);
    EXPECT_EQ(fresh->NowUnixTime(), 1'700'000'000);
    raw->Advance(0.2);
    EXPECT_EQ(fresh->NowUnixTime(), 1'700'000'001);
    raw->SetUnixMillis(0);  // a device-clock change during the run is ignored
    EXPECT_EQ(fresh->NowUnixTime(), 1'700'000'001);
}

TEST_F(AppTest, StartUpRunsItsFirstStepAndWaitsForTheHost) {
    HostBridge::Attach(nullptr);  // a host bridge without an activity: the host never answers
    engine_.Step(kStep);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    for (int i = 0; i < 100; ++i) engine_.Step(kStep);
    EXPECT_EQ(app_->Stage(), App::StartupStage::WaitingForHost);
}
