// A release that makes a click on the guide's target reports the guide: the press was on this object,
// no drag began, and the object under the pointer hands its click here.
#include "guide/GuideClickReceiver.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

void GuideClickReceiver::OnPointerUp(engine::PointerEventData& e) {
    if (!e.eligibleForClick || e.dragging || e.pointerPress.Get() != sceneObject()) return;
    engine::SceneObject* hit = e.pointerCurrentRaycast.object.Get();
    if (engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit) != sceneObject()) return;
    if (onClick) onClick(mID);
}
