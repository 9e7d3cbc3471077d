// Base of the red-dot checkers: each recomputes the local values of its codes from the player's state
// once a frame. A single-code checker reports through AfterCheck; the others write their codes directly.
#pragma once

#include "guide/ERedDotType.h"

class RedDotChecker {
public:
    virtual ~RedDotChecker() = default;

    // OnInit, the first time only (the manager calls it right after making the checker).
    void Init();
    // OnCheck, only while the scene controller has its red-dot manager.
    void Check();
    ERedDotType Type() const { return mType; }
    bool IsActived() const { return mIsActived; }

protected:
    virtual void OnInit() {}
    virtual void OnCheck() {}
    // Writes `active` as the local value of the own code, unless it is NONE or MAX or there is no manager.
    virtual void AfterCheck(bool active);

    ERedDotType mType = ERedDotType::NONE;
    bool mIsActived = false;

private:
    bool mInited = false;
};
