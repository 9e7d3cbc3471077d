// The tutorial's touch filter shared by the pointer listeners: with no tutorial manager alive nothing is
// filtered (the manager is never created from here).
#pragma once

#include "engine/core/SceneObject.h"
#include "guide/GuideManager.h"

namespace touchgate {

inline bool MayTouch(engine::SceneObject* obj) {
    if (!GuideManager::HasInstance()) return true;
    return GuideManager::Instance().IsCanTouch(obj);
}

}  // namespace touchgate
