// The red-dot checker's base: the once-only set-up and the write of the own code.
#include "guide/RedDotChecker.h"

#include "guide/RedDotManager.h"
#include "simulation/world/GameCtrl.h"

void RedDotChecker::Init() {
    if (mInited) return;
    mInited = true;
    OnInit();
}

void RedDotChecker::Check() {
    if (!GameCtrl::HasInstance() || !GameCtrl::Instance().RedDotCtrl()) return;
    OnCheck();
}

void RedDotChecker::AfterCheck(bool active) {
    mIsActived = active;
    if (mType == ERedDotType::NONE || mType == ERedDotType::MAX) return;
    if (!GameCtrl::HasInstance()) return;
    if (RedDotManager* manager = GameCtrl::Instance().RedDotCtrl()) manager->SetValue(mType, active);
}
