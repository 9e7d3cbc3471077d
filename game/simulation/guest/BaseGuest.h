// The lifecycle of a visitor of the school: born once, enters, stands in the school, exits; its own
// timers run through OnTick while they are enabled.
#pragma once

#include "framework/core/PBehaviour.h"
#include "simulation/guest/EGuestType.h"

class BaseGuest : public PBehaviour {
public:
    void Born();
    void Enter();
    void Exit();
    virtual void Tick();

    EGuestType GuestType = EGuestType::NONE;  // no visitor sets it
    bool IsWorking() const { return mIsWorking; }
    bool IsEnableTick() const { return mIsEnableTick; }

protected:
    virtual void OnBorn() {}
    virtual void OnBeforeEnter() {}
    virtual void OnEnter() {}
    virtual void OnBeforeExit() {}
    virtual void OnExit() {}
    virtual void OnTick() {}

    bool mIsWorking = false;
    bool mIsEnableTick = false;
};
