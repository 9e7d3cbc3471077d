// How tweens look at the object they animate: by instance id, before every access. An object counts
// as gone once it is freed or its destroy is pending (for a component: its scene object's or an
// ancestor's), so a tween never works on an object that is on its way out.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class TweenTarget {
public:
    // The live object of `id`, or nullptr when it is gone; 0 names no object and answers nullptr.
    static Object* Resolve(InstanceId id);
    // No target set, or a live one.
    static bool UsableOrNone(InstanceId id) { return id == 0 || Resolve(id) != nullptr; }
};

}  // namespace engine
