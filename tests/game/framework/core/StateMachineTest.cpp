// The character state machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/StateMachine.h"

namespace {
// Shared by all states, and cleared by each test that reads it, as there is no fixture to do so.
std::vector<std::string> gLog;

struct Actor {
    StateMachine* machine = nullptr;
};

// Logs each call as name, event and argument count, so that "A.exit2" means A left with two
// arguments.
struct Recorded : StateTemplate<Actor> {
    Recorded(Actor* o, EStateType t, std::string n) : StateTemplate<Actor>(o, t), name(std::move(n)) {}
    std::string name;
    ObjectArray lastArgs;
    EStateType currentDuringExit = EStateType::None;
    void OnEnter(const ObjectArray& args) override {
        gLog.push_back(name + ".enter" + std::to_string(args.size()));
        lastArgs = args;
    }
    void OnExit(const ObjectArray& args) override {
        gLog.push_back(name + ".exit" + std::to_string(args.size()));
        lastArgs = args;
        // Records which state the machine calls current while this one is still leaving.
        currentDuringExit = Machine()->CurrentType();
    }
    void OnStay(const ObjectArray&) override { gLog.push_back(name + ".stay"); }
};
}  // namespace

TEST(StateMachineTest, ChangesRunExitThenEnterWithTheSameArguments) {
    gLog.clear();
    Actor owner;
    auto a = std::make_unique<Recorded>(&owner, EStateType::STD_BORN, "A");
    // The machine takes ownership on the next line, so the raw pointer must be taken before the
    // move.
    Recorded* pa = a.get();
    StateMachine sm(std::move(a));
    // Constructing the machine enters its first state at once, with no arguments.
    EXPECT_EQ(gLog, std::vector<std::string>{"A.enter0"});

    auto b = std::make_unique<Recorded>(&owner, EStateType::STD_SUBJECT_1, "B");
    Recorded* pb = b.get();
    sm.AddState(std::move(b));
    sm.TranslateState(EStateType::STD_SUBJECT_1, {1, 2});
    EXPECT_EQ(gLog, (std::vector<std::string>{"A.enter0", "A.exit2", "B.enter2"}));
    EXPECT_EQ(sm.PreviousState(), pa);
    // The machine has already switched to the new type when OnExit runs, so exit code can't use
    // CurrentType to learn which state it is leaving.
    EXPECT_EQ(pa->currentDuringExit, EStateType::STD_SUBJECT_1);
    EXPECT_EQ(ParamAt<int>(pb->lastArgs, 1), 2);
    sm.Update();
    EXPECT_EQ(gLog.back(), "B.stay");
}

TEST(StateMachineTest, SameOrUnknownTypeChangesNothing) {
    gLog.clear();
    Actor owner;
    StateMachine sm(std::make_unique<Recorded>(&owner, EStateType::TCHR_IDLE, "I"));
    sm.TranslateState(EStateType::TCHR_IDLE);
    // This type was never added, so the request is dropped and the idle state neither exits nor
    // enters again.
    sm.TranslateState(EStateType::TCHR_TEACHING);
    EXPECT_EQ(gLog, std::vector<std::string>{"I.enter0"});
    EXPECT_EQ(sm.CurrentType(), EStateType::TCHR_IDLE);
}

TEST(StateMachineTest, DuplicateTypeKeepsTheFirstAndLeavesTheSecondUnlinked) {
    Actor owner;
    StateMachine sm(std::make_unique<Recorded>(&owner, EStateType::STAFF_WORK, "W"));
    auto first = std::make_unique<Recorded>(&owner, EStateType::STAFF_REST, "R1");
    Recorded* pFirst = first.get();
    sm.AddState(std::move(first));
    auto second = std::make_unique<Recorded>(&owner, EStateType::STAFF_REST, "R2");
    Recorded* pSecond = second.get();
    sm.AddState(std::move(second));  // dropped; the machine does not keep it
    EXPECT_EQ(sm.GetState(EStateType::STAFF_REST), pFirst);
    // By now pSecond may point at freed memory; it is compared as an address and must not be read.
    EXPECT_NE(sm.GetState(EStateType::STAFF_REST), pSecond);
}
