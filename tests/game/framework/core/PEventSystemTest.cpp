// The event bus: order, shared payload, the deliberate pass-over after a self-unregistering handler,
// direct sends, and freed handlers never being called.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "framework/core/BaseBehaviour.h"
#include "framework/core/PEventSystem.h"

using namespace engine;

namespace {
// Names in the order of delivery, shared by all handlers so that order across them can be
// compared. SetUp empties it before each fixture test.
std::vector<std::string> gHeard;

// A handler that is no component, so the bus can't tell from it whether it still lives. That is
// why each registration of one passes an owner, or Owner::None() to say that there is none.
struct Handler : IPEventHandler {
    std::string name;
    bool unregisterSelf = false;
    const void* lastInfo = nullptr;  // compared only, never read after the delivery
    // Stays -1 when the payload carries no first parameter, so a delivered value can be told from
    // a missing one.
    int firstParam = -1;
    explicit Handler(std::string n) : name(std::move(n)) {}
    bool OnEvent(PEvent evt, const PEventInfo& info) override {
        gHeard.push_back(name);
        lastInfo = &info;
        firstParam = ParamAt<int>(info.param, 0, -1);
        // Takes this handler out while the bus is still delivering the event, the case the
        // pass-over tests need.
        if (unregisterSelf) PEventSystem::Instance().UnRegisterEvent(evt, this);
        return true;
    }
};

// A component handler counts its own deliveries, so tests can tell apart two of the same type on
// one object.
struct ComponentHandler : BaseBehaviour {
    int heard = 0;
    bool OnEvent(PEvent, const PEventInfo&) override {
        ++heard;
        return true;
    }
};

class PEventSystemTest : public ::testing::Test {
protected:
    void SetUp() override { gHeard.clear(); }
    PEventSystem& bus_ = PEventSystem::Instance();
    // Only its address matters: it serves as a non-null broadcaster.
    int sender_ = 0;
};
}  // namespace

TEST_F(PEventSystemTest, NothingHappensWithoutRegistrationOrBroadcaster) {
    Handler h("h");
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    bus_.RegisterEvent(PEvent::CoinChanged, &h, Owner::None());
    // The handler is registered now, so the silence comes from the null broadcaster alone.
    bus_.BroadcastEvent(PEvent::CoinChanged, nullptr);
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(PEventSystemTest, HandlersHearInOrderWithOnePayload) {
    Handler h1("1"), h2("2"), h3("3");
    for (Handler* h : {&h1, &h2, &h3}) bus_.RegisterEvent(PEvent::StudentUnlocked, h, Owner::None());
    bus_.RegisterEvent(PEvent::StudentUnlocked, &h1, Owner::None());  // twice changes nothing
    bus_.BroadcastEvent(PEvent::StudentUnlocked, &sender_, {7});
    EXPECT_EQ(gHeard, (std::vector<std::string>{"1", "2", "3"}));
    // Equal addresses show that the handlers were given the same payload object and not a copy
    // each.
    EXPECT_EQ(h1.lastInfo, h3.lastInfo);
    EXPECT_EQ(h2.firstParam, 7);
}

TEST_F(PEventSystemTest, SelfUnregisteringHandlerMakesTheNextOneBePassedOver) {
    Handler h1("1"), h2("2"), h3("3");
    for (Handler* h : {&h1, &h2, &h3}) bus_.RegisterEvent(PEvent::CoinChanged, h, Owner::None());
    h1.unregisterSelf = true;
    // Handler 1 removes itself from position 0, so 2 moves up into that place while delivery goes
    // on at position 1, where 3 now stands. Handler 2 therefore misses this one broadcast.
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"1", "3"}));
    gHeard.clear();
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    // The passed-over handler kept its registration and hears the next broadcast, while 1 is gone
    // for good.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"2", "3"}));
}

TEST_F(PEventSystemTest, OnlyHandlerUnregisteringEndsDeliveryAndDropsTheEntry) {
    Handler h("h");
    h.unregisterSelf = true;
    bus_.RegisterEvent(PEvent::NewLeaflets, &h, Owner::None());
    bus_.BroadcastEvent(PEvent::NewLeaflets, &sender_);
    EXPECT_EQ(gHeard.size(), 1u);
    // Removing the last handler through UnRegisterEvent drops the event's whole entry, unlike
    // UnRegisterEvents, which the next test shows leaving an empty list.
    EXPECT_FALSE(bus_.HasEntry(PEvent::NewLeaflets));
}

TEST_F(PEventSystemTest, UnRegisterEventsLeavesEmptyListsInPlace) {
    Handler h("h");
    bus_.RegisterEvent(PEvent::CoinChanged, &h, Owner::None());
    bus_.RegisterEvent(PEvent::PopularityChanged, &h, Owner::None());
    bus_.UnRegisterEvents(&h);
    EXPECT_TRUE(bus_.HasEntry(PEvent::CoinChanged));
    EXPECT_EQ(bus_.HandlerCount(PEvent::CoinChanged), 0u);
    // An entry with an empty list must be harmless to a broadcast.
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    EXPECT_TRUE(gHeard.empty());
}

TEST_F(PEventSystemTest, SendEventReachesEveryHandlerComponentWithoutRegistration) {
    Engine engine;
    SceneObject* obj = SceneObject::Create("Receiver");
    auto* a = obj->AddComponent<ComponentHandler>();
    auto* b = obj->AddComponent<ComponentHandler>();
    // Goes by the components found on the object, not by the registrations, so both hear it once
    // without having registered.
    bus_.SendEvent(PEvent::StudentCompleted, obj, &sender_);
    EXPECT_EQ(a->heard, 1);
    EXPECT_EQ(b->heard, 1);
}

// A handler interface that is not the component's first base: its object is still found, so the
// component is one handler (registered once, unregistered by the same pointer) with its owner rules.
TEST_F(PEventSystemTest, HandlerComponentsBehindOtherBasesKeepTheirIdentityAndOwner) {
    Engine engine;
    // The virtual destructor and 24 bytes push the IPEventHandler part of Late away from the start
    // of the object. A pointer to that part then differs from the component's own address, so a
    // plain cast between the two would land in the wrong place.
    struct Padding {
        virtual ~Padding() = default;
        char bytes[24] = {};
    };
    struct Late : Component, Padding, IPEventHandler {
        std::string name;
        bool OnEvent(PEvent, const PEventInfo&) override {
            gHeard.push_back(name);
            return true;
        }
    };
    // Placed between the two handlers on the object, to check that SendEvent steps over a
    // component that handles no events.
    struct NoHandler : Component {};
    SceneObject* obj = SceneObject::Create("Receiver");
    auto* first = obj->AddComponent<Late>();
    first->name = "first";
    obj->AddComponent<NoHandler>();
    auto* second = obj->AddComponent<Late>();
    second->name = "second";
    // This conversion shifts the address to the handler part, and the bus gets only that pointer.
    IPEventHandler* handler = second;
    // No owner is given: the bus finds the component behind the pointer and accepts it, where a
    // plain handler would stop the program.
    bus_.RegisterEvent(PEvent::CoinChanged, handler);
    bus_.RegisterEvent(PEvent::CoinChanged, handler);
    EXPECT_EQ(bus_.HandlerCount(PEvent::CoinChanged), 1u);
    bus_.SendEvent(PEvent::CoinChanged, obj, &sender_);
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    // SendEvent reaches both components, first and second; the broadcast then reaches only second,
    // the one that registered. Hence second appears twice.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"first", "second", "second"}));
    bus_.UnRegisterEvent(PEvent::CoinChanged, handler);
    EXPECT_FALSE(bus_.HasEntry(PEvent::CoinChanged));
    gHeard.clear();
    // No frame runs after this, so the destroy is still pending and handler still points at a live
    // object. Both ways of sending, to the handler itself and to its object, must pass it over.
    Object::Destroy(second);
    bus_.SendEvent(PEvent::CoinChanged, handler, &sender_);
    bus_.SendEvent(PEvent::CoinChanged, obj, &sender_);
    EXPECT_EQ(gHeard, std::vector<std::string>{"first"});
}

TEST_F(PEventSystemTest, FreedComponentHandlerIsNeverCalled) {
    Engine engine;
    // A component that registers but is freed without unregistering (not a BaseBehaviour's habit, but
    // possible for any other handler component).
    struct Careless : Component, IPEventHandler {
        // Points outside the component, so the count can still be read after the component has
        // been freed.
        int* hits;
        bool OnEvent(PEvent, const PEventInfo&) override {
            ++*hits;
            return true;
        }
    };
    int hits = 0;
    auto* c = SceneObject::Create("C")->AddComponent<Careless>();
    c->hits = &hits;
    bus_.RegisterEvent(PEvent::CoinChanged, c);
    // Frees the object on the spot, with the registration never withdrawn, so the broadcast below
    // meets an entry whose component is gone.
    Object::DestroyImmediate(c->sceneObject());
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    EXPECT_EQ(hits, 0);
}

// A handler whose destroy is pending is on its way out: the bus passes it over until it is freed.
TEST_F(PEventSystemTest, HandlerWhoseDestroyIsPendingIsPassedOver) {
    Engine engine;
    SceneObject* panel = SceneObject::Create("Panel");
    auto* c = SceneObject::Create("Row", panel)->AddComponent<ComponentHandler>();
    bus_.RegisterEvent(PEvent::CoinChanged, c);
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    // Destroys the parent, not the handler's own object: a pending destroy counts for everything
    // beneath it.
    Object::Destroy(panel);
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    bus_.SendEvent(PEvent::CoinChanged, c->sceneObject(), &sender_);
    // The one delivery is the broadcast before the destroy. Reading c is still valid because no
    // frame has run to free it.
    EXPECT_EQ(c->heard, 1);
}

// A plain handler names its owner; once that owner goes, so does the handler's delivery.
TEST_F(PEventSystemTest, PlainHandlerIsHeardOnlyWhileItsOwnerLives) {
    Engine engine;
    Handler h("plain");
    auto* owner = SceneObject::Create("Owner")->AddComponent<ComponentHandler>();
    // Handler and owner are separate objects. The handler stays alive on the stack to the end of
    // the test, so its later silence can come only from the owner's going.
    bus_.RegisterEvent(PEvent::CoinChanged, &h, owner);
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    Object::DestroyImmediate(owner->sceneObject());
    bus_.BroadcastEvent(PEvent::CoinChanged, &sender_);
    EXPECT_EQ(gHeard, std::vector<std::string>{"plain"});
}

TEST(PEventSystemDeathTest, PlainHandlerWithoutAnOwnerStopsWithTheReason) {
    Handler h("plain");
    // The registration runs in a child process, so it leaves no trace on this process's bus. The
    // second argument is a pattern that the child's error output must match.
    EXPECT_DEATH(PEventSystem::Instance().RegisterEvent(PEvent::CoinChanged, &h), "give its owner");
}
