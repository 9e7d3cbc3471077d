// The collider listeners: press tracking from the pointer through a real camera and event system, Get
// on objects with and without a collider, and contact messages passed on to ColliderAssist's callbacks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "framework/ui/input/ColliderAssist.h"
#include "framework/ui/input/ColliderRaycastListener.h"
#include "support/TempFolder.h"

using engine::PointerAction;
using engine::PointerInput;
using engine::SceneObject;

namespace {

// Sends pointer events and contact messages to listeners on collider objects and checks the state
// or the log they leave. The pointer tests queue an event and step the engine, so that the event
// system, the camera's ray and the collider all take part; the contact tests skip simulation and
// hand messages straight to Physics. Both fixtures keep the temporary folder ahead of the engine,
// whose options read its path. The pointer queue and the screen size are shared between tests, so
// they are set afresh before each pointer test.
const glm::vec2 kOnBox{375.0f, 667.0f};  // the screen centre, straight at the box
// Close to a corner of the 750 x 1334 screen, where the ray passes beside the box.
const glm::vec2 kOffBox{20.0f, 20.0f};

class ColliderRaycastListenerTest : public ::testing::Test {
protected:
    // The camera stands at z = -10 and looks along +z at a box that spans -1 to 1 around the
    // origin, so a ray through the screen centre hits it. The screen size must be 750 x 1334 for
    // kOnBox to be that centre.
    void SetUp() override {
        engine::Camera::SetScreenSize({750, 1334});
        PointerInput::Clear();
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        SceneObject* camObj = SceneObject::Create("Camera");
        camObj->transform().SetPosition({0, 0, -10});
        camera = camObj->AddComponent<engine::Camera>();
        box = SceneObject::Create("PickUp");
        box->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    }
    void Step() { engine_.Step(1.0f / 30.0f); }
    // One event per frame, so a test can look at the listener between press and release.
    void Press(PointerAction action, glm::vec2 at) {
        PointerInput::Queue(action, at);
        Step();
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    engine::Camera* camera = nullptr;
    SceneObject* box = nullptr;
};

TEST_F(ColliderRaycastListenerTest, GetNeedsACollider) {
    SceneObject* plain = SceneObject::Create("Plain");
    EXPECT_EQ(ColliderRaycastListener::Get(plain, camera), nullptr);
    EXPECT_EQ(plain->GetComponent<ColliderRaycastListener>(), nullptr);
    // Get also accepts a transform, so the cast picks which overload receives the null.
    EXPECT_EQ(ColliderRaycastListener::Get(static_cast<SceneObject*>(nullptr), camera), nullptr);
}

// The second Get goes through the transform and must find the same component: the callback set in
// between survives while the null camera is replaced.
TEST_F(ColliderRaycastListenerTest, GetKeepsOneListenerAndTakesTheNewCamera) {
    ColliderRaycastListener* first = ColliderRaycastListener::Get(box, nullptr);
    ASSERT_NE(first, nullptr);
    first->onClick = engine::Delegate<void(bool)>::FromLambda([](bool) {}, engine::Owner::None());
    ColliderRaycastListener* again = ColliderRaycastListener::Get(&box->transform(), camera);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->camera(), camera);
    EXPECT_EQ(again->collider(), box->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(again->onClick.IsNull());
}

// One press and release, with the isDown value expected after each half.
struct PressCase {
    const char* name;
    glm::vec2 down;
    glm::vec2 up;
    bool downAfterPress;
    bool downAfterRelease;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in place of its
// raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class ColliderPressTest : public ColliderRaycastListenerTest,
                          public ::testing::WithParamInterface<PressCase> {};

// isDown records where the pointer hit and does not mean that it is still held: it stays true
// after a release over the box. A release elsewhere clears it, and a release over the box after a
// missed press leaves it false.
TEST_P(ColliderPressTest, ThePressDecidesAndTheReleaseChecksAgainOnlyAfterAHit) {
    const PressCase& c = GetParam();
    ColliderRaycastListener* listener = ColliderRaycastListener::Get(box, camera);
    Press(PointerAction::Down, c.down);
    EXPECT_EQ(listener->isDown(), c.downAfterPress);
    Press(PointerAction::Up, c.up);
    EXPECT_EQ(listener->isDown(), c.downAfterRelease);
    Step();  // a frame without pointer changes changes nothing
    EXPECT_EQ(listener->isDown(), c.downAfterRelease);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(ColliderPresses, ColliderPressTest,
                         ::testing::Values(PressCase{"OnAndOn", kOnBox, kOnBox, true, true},
                                           PressCase{"OnThenOff", kOnBox, kOffBox, true, false},
                                           PressCase{"OffThenOn", kOffBox, kOnBox, false, false},
                                           PressCase{"OffAndOff", kOffBox, kOffBox, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both halves arrive in one Step and must be handled in order. Handled the other way round, the
// release would come without a hit before it.
TEST_F(ColliderRaycastListenerTest, ATapInOneFrameCountsAsPressThenRelease) {
    ColliderRaycastListener* listener = ColliderRaycastListener::Get(box, camera);
    PointerInput::Tap(kOnBox);
    Step();
    EXPECT_TRUE(listener->isDown());
    EXPECT_NEAR(listener->lastRay().direction.z, 1.0f, 1e-4f);
    // A bound and not an exact -10, since a ray may begin a little in front of the camera.
    EXPECT_LT(listener->lastRay().origin.z, -9.0f);
}

TEST_F(ColliderRaycastListenerTest, WithoutACameraNothingIsTracked) {
    ColliderRaycastListener* listener = ColliderRaycastListener::Get(box, nullptr);
    Press(PointerAction::Down, kOnBox);
    EXPECT_FALSE(listener->isDown());
    ColliderRaycastListener::Get(box, camera);
    // The listener still refers to this camera when it is freed. The release then closes the
    // earlier press, so the following press is a new one that would hit the box if the camera were
    // alive.
    SceneObject::DestroyImmediate(camera->sceneObject());
    Press(PointerAction::Up, kOnBox);
    Press(PointerAction::Down, kOnBox);
    EXPECT_FALSE(listener->isDown());
}

// The assist sits on the box's object and the sphere is its partner, so a correct callback reports
// "Other" whichever order the two are sent in.
class ColliderAssistTest : public ::testing::Test {
protected:
    void SetUp() override {
        self = SceneObject::Create("Self")->AddComponent<engine::BoxCollider>();
        other = SceneObject::Create("Other")->AddComponent<engine::SphereCollider>();
        assist = self->sceneObject()->AddComponent<ColliderAssist>();
    }
    ColliderAssist::TriggerCallback NoteTrigger(const std::string& what) {
        return ColliderAssist::TriggerCallback::FromLambda(
            [this, what](engine::Collider& c) { log.push_back(what + " " + c.name()); },
            engine::Owner::None());
    }
    ColliderAssist::CollisionCallback NoteCollision(const std::string& what) {
        // The collider in the collision is the partner, as with triggers, so both kinds of
        // callback log the same name.
        return ColliderAssist::CollisionCallback::FromLambda(
            [this, what](const engine::Collision& c) { log.push_back(what + " " + c.collider->name()); },
            engine::Owner::None());
    }

    testsupport::TempFolder data_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = DS_FIXTURES_DIR, .dataDir = data_.str()}};
    engine::BoxCollider* self = nullptr;
    engine::SphereCollider* other = nullptr;
    ColliderAssist* assist = nullptr;
    std::vector<std::string> log;
};

// Six messages go out but only four callbacks are set, so trigger stay and collision exit must
// pass silently. The log order follows the loop: trigger before collision within each phase. The
// second half sets the two left out and swaps the argument order, which must not change who is
// reported.
TEST_F(ColliderAssistTest, EachContactMessageRunsItsCallbackWhenSet) {
    using engine::ContactPhase;
    using engine::Physics;
    assist->triggerEnterHandler = NoteTrigger("trigger enter");
    assist->triggerExitHandler = NoteTrigger("trigger exit");
    assist->collisionEnterHandler = NoteCollision("collision enter");
    assist->collisionStayHandler = NoteCollision("collision stay");
    for (ContactPhase phase : {ContactPhase::Enter, ContactPhase::Stay, ContactPhase::Exit}) {
        Physics::SendTrigger(phase, *other, *self);
        Physics::SendCollision(phase, *self, *other, {}, {0, 1, 0}, {});
    }
    EXPECT_EQ(log, (std::vector<std::string>{"trigger enter Other", "collision enter Other",
                                             "collision stay Other", "trigger exit Other"}));
    assist->triggerStayHandler = NoteTrigger("trigger stay");
    assist->collisionExitHandler = NoteCollision("collision exit");
    log.clear();
    Physics::SendTrigger(ContactPhase::Stay, *self, *other);
    Physics::SendCollision(ContactPhase::Exit, *other, *self, {}, {0, 1, 0}, {});
    EXPECT_EQ(log, (std::vector<std::string>{"trigger stay Other", "collision exit Other"}));
}

// The running callback is stored in the component it destroys, so the dispatch has to survive
// losing it. The box collider stays, and the second message finds no assist to call, which leaves
// a single entry.
TEST_F(ColliderAssistTest, ACallbackMayDestroyTheAssistItRunsFrom) {
    assist->triggerEnterHandler = ColliderAssist::TriggerCallback::FromLambda(
        [this](engine::Collider&) {
            log.push_back("enter");
            engine::Object::DestroyImmediate(assist);
        },
        engine::Owner::None());
    engine::Physics::SendTrigger(engine::ContactPhase::Enter, *self, *other);
    engine::Physics::SendTrigger(engine::ContactPhase::Enter, *self, *other);
    EXPECT_EQ(log, std::vector<std::string>{"enter"});
}

}  // namespace
