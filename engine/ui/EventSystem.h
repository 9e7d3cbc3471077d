// The event system: takes the frame's pointer events in the engine's Input phase, ray-casts the
// interface and sends pointer enter, exit, down, up, click, select, begin-drag, drag, end-drag and drop
// to the handlers (see EventHandlers.h). A drag begins once the pointer has moved dragThreshold design
// units from the press; a drag that began means no click. While the log viewer is visible the interface
// takes no input. The most recently enabled event system is the current one.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerInput.h"

namespace engine {

class EventSystem : public Component {
public:
    static EventSystem* current();

    // In design units (converted with the screen's design scale).
    float dragThreshold = 10.0f;
    float pixelDragThreshold() const;

    bool logViewerVisible() const { return logViewerVisible_; }
    void SetLogViewerVisible(bool visible) { logViewerVisible_ = visible; }

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object and selects the new one (either may be null).
    void SetSelectedGameObject(SceneObject* obj);

    void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out) const;
    // Whether the pointer is over an interface graphic (as of its last event).
    bool IsPointerOverGameObject(int pointerId = 0) const;
    // The record of a pointer, null before its first event.
    PointerEventData* pointerData(int pointerId) const;

    // Handles one event at once (the Input phase does this for every queued event).
    void ProcessEvent(const PointerEvent& e);

    ENGINE_FIELDS_INSIDE(EventSystem, dragThreshold)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        std::shared_ptr<PointerEventData> data;
        std::vector<Ref<SceneObject>> hovered;
        bool pressed = false;
    };

    void ProcessFrame();
    Pointer& PointerFor(int id);
    void UpdateHit(Pointer& p, glm::vec2 position);
    void HandleEnterExit(Pointer& p, SceneObject* newEnter);
    void Press(Pointer& p);
    void Drag(Pointer& p);
    void Release(Pointer& p);

    bool logViewerVisible_ = false;
    Ref<SceneObject> selected_;
    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<RaycastResult> hits_;
    int hookId_ = 0;
};

}  // namespace engine
