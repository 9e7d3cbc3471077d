// Event handling base of panels and the map.
#include "framework/core/BaseBehaviour.h"

#include "framework/core/PEventSystem.h"

bool BaseBehaviour::OnEvent(PEvent, const PEventInfo&) { return sceneObject()->activeInHierarchy(); }

void BaseBehaviour::UnRegisterEvents() { PEventSystem::Instance().UnRegisterEvents(this); }

void BaseBehaviour::OnDestroy() {
    mHasInited = false;
    OnRecycle();
}
