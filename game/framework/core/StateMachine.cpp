// State changes.
#include "framework/core/StateMachine.h"

// Owns the states in a map by type and points at the current and previous ones with raw pointers
// into it; TranslateState moves between them and Update ticks the current one.
StateMachine::StateMachine(std::unique_ptr<BaseStatus> initial) {
    BaseStatus* first = initial.get();
    AddState(std::move(initial));
    // Set before OnEnter, so a state that changes state while being entered is itself the one that
    // gets OnExit.
    mCurrentState = first;
    if (mCurrentState) mCurrentState->OnEnter({});
}

void StateMachine::AddState(std::unique_ptr<BaseStatus> state) {
    if (!state || mStateMap.contains(state->StateType())) return;
    state->SetMachine(this);
    EStateType type = state->StateType();
    mStateMap.emplace(type, std::move(state));
}

BaseStatus* StateMachine::GetState(EStateType type) const {
    auto it = mStateMap.find(type);
    return it == mStateMap.end() ? nullptr : it->second.get();
}

void StateMachine::TranslateState(EStateType type, const ObjectArray& args) {
    BaseStatus* next = GetState(type);
    if (!next) return;
    if (mCurrentState && mCurrentState->StateType() == type) return;
    mPreviousState = mCurrentState;
    mCurrentState = next;
    if (mPreviousState) mPreviousState->OnExit(args);
    mCurrentState->OnEnter(args);
}

void StateMachine::Update() {
    if (mCurrentState) mCurrentState->OnStay({});
}
