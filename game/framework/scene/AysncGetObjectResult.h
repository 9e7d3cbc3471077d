// The outcome of an instance request that may complete later: whether the template loaded, and the
// instance. Kept for callers of an asynchronous form; no code fills it yet.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct AysncGetObjectResult {
    bool LoadSuccess = false;
    engine::Ref<engine::SceneObject> Obj;
};
