// A character's state machine: states kept by type, one current, enter/exit on a change, stay on a tick.
// Deliberate: the current state is switched before the old one's OnExit runs, and a change made from
// inside OnExit or OnEnter is a complete change of its own.
#pragma once

#include <map>
#include <memory>

#include "framework/core/EStateType.h"
#include "framework/core/ObjectArray.h"

class StateMachine;

class BaseStatus {
public:
    explicit BaseStatus(EStateType type) : mStateType(type) {}
    virtual ~BaseStatus() = default;

    EStateType StateType() const { return mStateType; }
    StateMachine* Machine() const { return mStateMachine; }
    void SetMachine(StateMachine* machine) { mStateMachine = machine; }

    virtual void OnEnter(const ObjectArray& /*args*/) {}
    virtual void OnStay(const ObjectArray& /*args*/) {}
    virtual void OnExit(const ObjectArray& /*args*/) {}

private:
    EStateType mStateType;
    StateMachine* mStateMachine = nullptr;
};

template <class TOwner>
class StateTemplate : public BaseStatus {
public:
    StateTemplate(TOwner* owner, EStateType type) : BaseStatus(type), Owner(owner) {}
    TOwner* Owner;
};

class StateMachine {
public:
    // The machine owns its states. The initial state is added and entered with an empty array.
    explicit StateMachine(std::unique_ptr<BaseStatus> initial);

    // A second state of a type already present is dropped, unlinked.
    void AddState(std::unique_ptr<BaseStatus> state);
    void TranslateState(EStateType type, const ObjectArray& args = {});
    void Update();

    BaseStatus* CurrentState() const { return mCurrentState; }
    BaseStatus* PreviousState() const { return mPreviousState; }
    EStateType CurrentType() const { return mCurrentState ? mCurrentState->StateType() : EStateType::None; }
    BaseStatus* GetState(EStateType type) const;

private:
    std::map<EStateType, std::unique_ptr<BaseStatus>> mStateMap;
    BaseStatus* mPreviousState = nullptr;
    BaseStatus* mCurrentState = nullptr;
};
