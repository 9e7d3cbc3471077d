// Host messages: queued delivery at the next frame's input phase, on the main thread, in order; drops
// with a warning; immediate delivery; lookup of active objects by name.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HostMessages.h"
#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
constexpr float kStep = 1.0f / 30;

// Notes each accepted message in three lists that grow together, so one index means the same
// message in all of them. Certain texts also trigger an action in the middle of a delivery.
struct Inbox : Component {
    std::vector<std::string> got;
    std::vector<std::thread::id> threads;
    std::vector<int64_t> frames;
    Component* victim = nullptr;
    bool ReceiveMessage(std::string_view method, const std::string& text) override {
        // Refusing other methods lets the tests provoke the warning for a message that no
        // component takes.
        if (method != "Note") return false;
        got.push_back(text);
        threads.push_back(std::this_thread::get_id());
        frames.push_back(Engine::Instance().timeState().frameCount);
        // Sends to its own object's name while a delivery is running, which puts the new message
        // behind the current batch.
        if (text == "echo") HostMessages::SendMessage(name(), "Note", "echoed");
        if (text == "close") Object::Destroy(sceneObject());
        // The text was noted above, so the receiver's own record stands whatever is destroyed
        // here. Without a victim the message is merely noted.
        if (text == "kill" && victim) Object::DestroyImmediate(victim);
        return true;
    }
};

// Frame order check: a component's Update sees what the input phase delivered in the same frame.
struct Watcher : Component {
    // Must be set before the first frame is stepped, because Update uses it without a null test.
    Inbox* inbox = nullptr;
    size_t seenInUpdate = 0;
    void Update() override { seenInUpdate = inbox->got.size(); }
};

// Members are built in order and destroyed in reverse: the folder exists before the engine that
// uses it and outlasts it, and the listener needs a running engine. SetUp runs after all three, so
// the delivery finds its engine.
class HostMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { HostMessages::EnsureDelivery(); }
    testsupport::TempFolder data_;
    Engine engine_{EngineOptions{.dataDir = data_.str()}};
    Inbox* inbox_ = SceneObject::Create("Listener")->AddComponent<Inbox>();
};
}  // namespace

TEST_F(HostMessagesTest, QueuedMessagesArriveAtTheNextFramesInputPhaseInOrder) {
    auto* watcher = inbox_->sceneObject()->AddComponent<Watcher>();
    watcher->inbox = inbox_;
    engine_.Step(kStep);
    HostMessages::SendMessage("Listener", "Note", "a");
    HostMessages::SendMessage("Listener", "Note", "b");
    // Sending only queues: nothing has arrived, and both messages still count as pending.
    EXPECT_TRUE(inbox_->got.empty());
    EXPECT_EQ(HostMessages::PendingCount(), 2u);
    engine_.Step(kStep);
    EXPECT_EQ(inbox_->got, (std::vector<std::string>{"a", "b"}));
    // Update saw both messages in the frame that delivered them, so the input phase ran before it.
    EXPECT_EQ(watcher->seenInUpdate, 2u);
    EXPECT_EQ(HostMessages::PendingCount(), 0u);
}

TEST_F(HostMessagesTest, AMessageSentDuringDeliveryWaitsForTheFollowingFrame) {
    HostMessages::SendMessage("Listener", "Note", "echo");
    engine_.Step(kStep);
    // The answer was queued during this step and must not join the batch being delivered;
    // otherwise a message that answers itself could keep a frame from ending.
    EXPECT_EQ(inbox_->got, std::vector<std::string>{"echo"});
    engine_.Step(kStep);
    EXPECT_EQ(inbox_->got, (std::vector<std::string>{"echo", "echoed"}));
    EXPECT_EQ(inbox_->frames[1], inbox_->frames[0] + 1);
}

TEST_F(HostMessagesTest, MessagesFromAnotherThreadAreDeliveredOnTheMainThread) {
    constexpr int kCount = 200;
    std::thread sender([] {
        for (int i = 0; i < kCount; ++i) HostMessages::SendMessage("Listener", "Note", std::to_string(i));
    });
    // Joining before the step ensures that all 200 messages are queued, so one frame must deliver
    // the whole count in the sender's order.
    sender.join();
    engine_.Step(kStep);
    // An assertion rather than an expectation, since the loop below indexes the list up to kCount.
    ASSERT_EQ(inbox_->got.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(inbox_->got[static_cast<size_t>(i)], std::to_string(i));
    for (auto id : inbox_->threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(HostMessagesTest, DropsAreWarnedAbout) {
    testsupport::LogCapture log;
    // The object has a willing receiver, so being inactive is the sole reason its message is
    // dropped.
    SceneObject::Create("Hidden")->AddComponent<Inbox>()->sceneObject()->SetActive(false);
    HostMessages::SendMessage("Nobody", "Note", "x");
    HostMessages::SendMessage("Hidden", "Note", "x");  // inactive objects are not found
    HostMessages::SendMessage("Listener", "Unknown", "x");
    engine_.Step(kStep);
    EXPECT_TRUE(inbox_->got.empty());
    // One warning for each dropped message, in sending order; the assertion guards the indexing
    // below.
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_NE(log.warnings[0].find("'Nobody'"), std::string::npos);
    EXPECT_NE(log.warnings[1].find("'Hidden'"), std::string::npos);
    EXPECT_NE(log.warnings[2].find("Unknown"), std::string::npos);
}

TEST_F(HostMessagesTest, EveryComponentIsOfferedTheMessageAndARemovedOneIsSkipped) {
    auto* second = inbox_->sceneObject()->AddComponent<Inbox>();
    auto* third = inbox_->sceneObject()->AddComponent<Inbox>();
    HostMessages::SendMessage("Listener", "Note", "both");
    engine_.Step(kStep);
    // The first component accepting the message does not stop it from reaching the others.
    EXPECT_EQ(second->got, std::vector<std::string>{"both"});

    inbox_->victim = second;  // the first receiver removes the second one during the delivery
    HostMessages::SendMessage("Listener", "Note", "kill");
    engine_.Step(kStep);
    // The third component still gets its turn although the list of components changed during the
    // delivery. The second is destroyed by now, so its pointer must not be read.
    EXPECT_EQ(third->got, (std::vector<std::string>{"both", "kill"}));
}

TEST_F(HostMessagesTest, AnObjectClosedByAMessageReceivesNoMoreOfTheBatch) {
    // Taken while the component lives; after the step inbox_ points to a destroyed object, and
    // only the id can be asked about.
    const InstanceId id = inbox_->GetInstanceID();
    HostMessages::SendMessage("Listener", "Note", "close");
    HostMessages::SendMessage("Listener", "Note", "after");
    testsupport::LogCapture log;
    engine_.Step(kStep);
    EXPECT_EQ(log.warnings.size(), 1u);  // "after" finds no object
    EXPECT_FALSE(Object::IsAlive(id));
}

TEST_F(HostMessagesTest, DeliverNowReachesTheComponentsAtOnce) {
    // No frame is stepped here: the receiver has the text as soon as the call returns, and the
    // result tells whether a component took it.
    EXPECT_TRUE(HostMessages::DeliverNow(*inbox_->sceneObject(), "Note", "now"));
    EXPECT_EQ(inbox_->got, std::vector<std::string>{"now"});
    testsupport::LogCapture log;
    EXPECT_FALSE(HostMessages::DeliverNow(*inbox_->sceneObject(), "Other", "now"));
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(HostMessagesTest, FindActiveObjectSearchesDepthFirstThenThePersistentScene) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* off = SceneObject::Create("Off", root);
    // Made first and active itself, but under a parent that is switched off below, so the search
    // must pass over the whole branch and reach the later object of the same name.
    SceneObject::Create("Target", off);
    SceneObject* deep = SceneObject::Create("Target", SceneObject::Create("Mid", root));
    off->SetActive(false);
    EXPECT_EQ(HostMessages::FindActiveObject("Target"), deep);

    SceneObject* kept = SceneObject::Create("Kept");
    kept->DontDestroyOnLoad();
    EXPECT_EQ(HostMessages::FindActiveObject("Kept"), kept);
    EXPECT_EQ(HostMessages::FindActiveObject("Missing"), nullptr);
}

TEST(HostMessagesLifetimeTest, MessagesOfAFinishedRunAreNotDeliveredToTheNextOne) {
    testsupport::TempFolder data;
    {
        // The inner scope ends this engine with its message still queued, before any frame could
        // deliver it.
        Engine first{EngineOptions{.dataDir = data.str()}};
        HostMessages::EnsureDelivery();
        HostMessages::SendMessage("Listener", "Note", "stale");
    }
    EXPECT_EQ(HostMessages::PendingCount(), 0u);
    Engine second{EngineOptions{.dataDir = data.str()}};
    // Bears the name the stale message was sent to, so a leftover from the first run would show up
    // in its list.
    auto* inbox = SceneObject::Create("Listener")->AddComponent<Inbox>();
    HostMessages::EnsureDelivery();  // the new engine gets its own delivery
    HostMessages::SendMessage("Listener", "Note", "fresh");
    second.Step(kStep);
    EXPECT_EQ(inbox->got, std::vector<std::string>{"fresh"});
}
