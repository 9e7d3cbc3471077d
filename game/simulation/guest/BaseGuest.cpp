// The visitor's lifecycle template.
#include "simulation/guest/BaseGuest.h"

// Runs the fixed order of hooks around each lifecycle step, with OnTick gated by mIsEnableTick.
void BaseGuest::Born() {
    mIsWorking = false;
    OnBorn();
}

void BaseGuest::Enter() {
    OnBeforeEnter();
    OnEnter();
}

void BaseGuest::Exit() {
    OnBeforeExit();
    OnExit();
}

void BaseGuest::Tick() {
    if (mIsEnableTick) OnTick();
}
