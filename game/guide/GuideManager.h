// The tutorial manager, for now only the touch filter every listener asks before a callback.
// Placeholder until the tutorial is built: with no filter set, every object may be touched.
#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/SceneObject.h"
#include "framework/core/SingletonBehaviour.h"

class GuideManager : public SingletonBehaviour<GuideManager> {
public:
    // Whether `obj` may take a touch now. Placeholder: the guide steps will set `touchFilter`; until
    // then it is empty and the answer is true.
    bool IsCanTouch(engine::SceneObject* obj) const {
        if (touchFilter.IsNull()) return true;
        return touchFilter(obj);
    }

    // Placeholder for the guide steps' restriction (tests set it too).
    engine::Delegate<bool(engine::SceneObject*)> touchFilter;
    // Whether a guide runs now. Placeholder: the guide run will set `working`; until then no guide runs.
    bool IsWorking() const { return working; }
    bool working = false;
};
