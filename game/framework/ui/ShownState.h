// The shown flag of panels and rows. Before each show or hide it takes the object's own active flag
// when the two differ, so an object switched off or on from outside counts as hidden or shown.
#pragma once

#include "engine/core/SceneObject.h"

class ShownState {
public:
    bool value() const { return mIsShow; }
    void Set(bool shown) { mIsShow = shown; }

    // True when the object was not shown: the flag is now set and the show hook is due.
    bool BeginShow(const engine::SceneObject& obj) {
        Sync(obj);
        if (mIsShow) return false;
        mIsShow = true;
        return true;
    }
    // True when the object was shown: the flag is now cleared and the hide hook is due.
    bool BeginHide(const engine::SceneObject& obj) {
        Sync(obj);
        if (!mIsShow) return false;
        mIsShow = false;
        return true;
    }

private:
    void Sync(const engine::SceneObject& obj) { mIsShow = obj.activeSelf(); }

    bool mIsShow = false;
};
