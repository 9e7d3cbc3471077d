// Pointer event processing: press, drag, release, enter and exit, in the order handlers expect.
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

// Enabled event systems in order of enabling; the last is the current one.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// The nearest object that is a or above it and also holds b; nullptr when they share no ancestor.
// b must not be null.
SceneObject* CommonRoot(SceneObject* a, SceneObject* b) {
    for (SceneObject* x = a; x; x = x->parent()) {
        if (b == x || b->IsChildOf(x)) return x;
    }
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().back(); }

// The threshold is set in design units and grows with the screen, so a drag needs about the same
// finger travel relative to the layout.
float EventSystem::pixelDragThreshold() const { return dragThreshold * Screen::designScale(); }

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
    if (obj == selected_.Get()) return;
    // Held as a handle because an OnDeselect handler may destroy the object about to be selected.
    // During OnDeselect selected_ still names the old object, during OnSelect the new one.
    const Ref<SceneObject> next(obj);
    BaseEventData e;
    ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&e](IDeselectHandler& h) { h.OnDeselect(e); });
    selected_ = next;
    ExecuteEvents::Execute<ISelectHandler>(next.Get(), [&e](ISelectHandler& h) { h.OnSelect(e); });
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out) const {
    GraphicRaycaster::RaycastAll(screenPoint, out);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointerData(pointerId);
    // Answers from the pointer's last raycast; an id that has sent no event gives false.
    return d && d->pointerCurrentRaycast.IsValid();
}

PointerEventData* EventSystem::pointerData(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.data->pointerId == pointerId) return p.data.get();
    }
    return nullptr;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_) {
        if (p.data->pointerId == id) return p;
    }
    // Adding a record can move the others, so a Pointer reference must not be used after handlers
    // have run. The event data is held by a shared pointer and stays where it is.
    Pointer& p = pointers_.emplace_back();
    p.data = std::make_shared<PointerEventData>();
    p.data->pointerId = id;
    return p;
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    const InstanceId self = GetInstanceID();
    // The hook keeps the id and looks the system up each frame, so it never calls through a
    // pointer to a destroyed system.
    hookId_ = Engine::Instance().AddPhaseHook(Engine::Phase::Input, [self] {
        if (auto* system = ObjectCast<EventSystem>(Object::Find(self))) system->ProcessFrame();
    });
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    // The engine may already be gone when the system is disabled during shutdown.
    if (Engine::HasInstance()) Engine::Instance().RemovePhaseHook(hookId_);
}

void EventSystem::ProcessFrame() {
    if (current() != this) return;  // only the current system consumes input
    // Input is taken before the log viewer check, so what arrives while the viewer is open is
    // dropped and not acted on after it closes.
    PointerInput::TakeFrame(frameEvents_);
    TextInput::TakeFrame();
    if (logViewerVisible_) return;
    // Raycasts need canvases laid out for the current screen; a frame without events skips the
    // work.
    if (!frameEvents_.empty()) Canvas::UpdateCanvases();
    const Ref<EventSystem> self(this);
    // A handler may destroy this system, so the handle is tested before each event and again
    // before members are used below.
    for (size_t i = 0; i < frameEvents_.size() && self; ++i) ProcessEvent(frameEvents_[i]);
    if (!self) return;
    BaseEventData e;
    // Runs after the pointer events, so it reaches the object they left selected.
    ExecuteEvents::Execute<IUpdateSelectedHandler>(selected_.Get(), [&e](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
}

void EventSystem::ProcessEvent(const PointerEvent& e) {
    // Checked for each event, as a handler may open the viewer in the middle of a frame.
    if (logViewerVisible_) return;
    Pointer& p = PointerFor(e.pointerId);
    // Handlers may add pointers (and so move this one): keep the record, not the slot.
    const std::shared_ptr<PointerEventData> data = p.data;
    const int id = e.pointerId;
    // The hit is updated before the action, so enter comes before down, and press and release work
    // with the object under the new position.
    UpdateHit(p, e.position);
    if (e.action == PointerAction::Down) {
        // A second Down without a release between is ignored. The record is looked up anew for
        // each step because UpdateHit runs handlers.
        if (!PointerFor(id).pressed) Press(PointerFor(id));
    } else if (e.action == PointerAction::Move) {
        Drag(PointerFor(id));
    } else if (PointerFor(id).pressed) {
        // The last movement is delivered as a drag before the release ends it.
        Drag(PointerFor(id));
        Release(PointerFor(id));
    }
}

void EventSystem::UpdateHit(Pointer& p, glm::vec2 position) {
    PointerEventData& d = *p.data;
    d.delta = position - d.position;
    d.position = position;
    RaycastAll(position, hits_);
    d.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    HandleEnterExit(p, d.pointerCurrentRaycast.object.Get());
}

void EventSystem::HandleEnterExit(Pointer& p, SceneObject* newEnter) {
    const std::shared_ptr<PointerEventData> data = p.data;
    PointerEventData& d = *data;
    auto exit = [&d](SceneObject* o) {
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    };
    auto enter = [&d](SceneObject* o) {
        ExecuteEvents::Execute<IPointerEnterHandler>(o, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    };
    if (!newEnter || !d.pointerEnter) {
        std::vector<Ref<SceneObject>> leaving;
        // The list is emptied before any handler runs, so handlers cannot disturb the loop. This
        // also sends exits to the remaining parents when the hovered object itself was destroyed.
        leaving.swap(p.hovered);
        for (const Ref<SceneObject>& o : leaving) exit(o.Get());
        if (!newEnter) {
            d.pointerEnter.Reset();
            return;
        }
    }
    SceneObject* old = d.pointerEnter.Get();
    if (old == newEnter) return;
    // Handlers may destroy objects of the chain: each step holds handles, not pointers.
    const Ref<SceneObject> common(old ? CommonRoot(old, newEnter) : nullptr);
    const Ref<SceneObject> entering(newEnter);
    // Exits climb from the old object to just below the common ancestor, and enters do the same
    // from the new one. Moving between two buttons on one panel thus exits one and enters the
    // other, while the panel hears nothing.
    for (Ref<SceneObject> t(old); t && t != common;) {
        // Read before the handler runs, since the handler may destroy or move the object.
        const Ref<SceneObject> parent(t->parent());
        exit(t.Get());
        std::erase(PointerFor(d.pointerId).hovered, t);
        t = parent;
    }
    d.pointerEnter = entering;
    for (Ref<SceneObject> t = entering; t && t != common;) {
        const Ref<SceneObject> parent(t->parent());
        PointerFor(d.pointerId).hovered.push_back(t);
        enter(t.Get());
        t = parent;
    }
}

void EventSystem::Press(Pointer& p) {
    const std::shared_ptr<PointerEventData> data = p.data;
    PointerEventData& d = *data;
    p.pressed = true;
    d.eligibleForClick = true;
    // The jump from the pointer's previous position to the press is not a movement.
    d.delta = glm::vec2(0.0f);
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Handlers may destroy what was hit: look it up again after each of them.
    const Ref<SceneObject> hit = d.pointerCurrentRaycast.object;
    // Pressing something with no select handler at or above it clears the selection. This happens
    // before OnPointerDown, whose handler may therefore select something else.
    SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit.Get()));
    SceneObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit.Get(), [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // A control that handles only clicks still counts as pressed, otherwise Release would find
    // nothing to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    // Repeated presses on the same object count 1, 2, 3 with no time limit here; another object,
    // or none, starts again at 1.
    d.clickCount = pressed && pressed == d.lastPress.Get() ? d.clickCount + 1 : 1;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.lastPress = pressed;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit.Get());
    // Sent at the press, before any movement, so a handler can still clear useDragThreshold for
    // this drag.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.Get(), [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(Pointer& p) {
    const std::shared_ptr<PointerEventData> data = p.data;
    PointerEventData& d = *data;
    if (!p.pressed || !d.pointerDrag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const float threshold = pixelDragThreshold();
        const glm::vec2 moved = d.position - d.pressPosition;
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag starts.
        if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        d.eligibleForClick = false;  // a drag that began is never a click
    }
    // When the drag belongs to another object than the press, the pressed one gets its OnPointerUp
    // now and is forgotten, so Release does not send it a second one.
    if (d.pointerPress && d.pointerPress != d.pointerDrag) {
        ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p) {
    const std::shared_ptr<PointerEventData> data = p.data;
    PointerEventData& d = *data;
    const int id = d.pointerId;
    const Ref<SceneObject> hit = d.pointerCurrentRaycast.object;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.Get());
    // A click needs the release over the same handler that was pressed, so sliding off a button
    // before lifting cancels it.
    if (d.pointerPress && d.pointerPress.Get() == clickHandler && d.eligibleForClick && !d.dragging) {
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // The drop goes out before OnEndDrag and before the drag state is cleared, so its handler can
    // still read pointerDrag.
    if (d.dragging && d.pointerDrag) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit.Get(), [&d](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // Tested again because a handler above may have destroyed the dragged object.
    if (d.dragging && d.pointerDrag) {
        ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.Get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerDrag.Reset();
    // The handlers above may have added pointers, so p may no longer be valid here.
    Pointer& now = PointerFor(id);
    now.pressed = false;
    HandleEnterExit(now, nullptr);  // a lifted finger hovers nothing
}

}  // namespace engine
