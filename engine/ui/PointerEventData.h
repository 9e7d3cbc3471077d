// What pointer and selection handlers receive. The event system keeps one record per pointer for as long
// as it lives (a handler may keep it through shared_from_this); clearing pointerPress, pointerDrag or
// pointerEnter makes the event system forget that part of the press under way (no click, up, drag end
// or exit for it).
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingKey.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    Ref<Camera> eventCamera;   // null: an overlay canvas
    glm::vec2 screenPosition{0.0f};
    bool IsValid() const { return static_cast<bool>(object); }
};

struct BaseEventData {
    // Set by a handler that consumed the event (informational; bubbling stops at the first handler).
    bool used = false;
};

struct PointerEventData : BaseEventData, std::enable_shared_from_this<PointerEventData> {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // pixels from the lower-left corner
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler's InitializePotentialDrag may switch the threshold off (sliders follow at once).
    bool useDragThreshold = true;
    int clickCount = 0;

    Ref<SceneObject> pointerEnter;      // the object under the pointer that took the enter event
    Ref<SceneObject> pointerPress;      // the object that handles the press (down or click)
    Ref<SceneObject> rawPointerPress;   // the object hit by the press, handler or not
    Ref<SceneObject> pointerDrag;       // the object that handles the drag
    Ref<SceneObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The cameras of the current and the pressing hit (null for overlay canvases).
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.Get(); }
    const Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.Get(); }
    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

}  // namespace engine
