// The listener of dragged rows.
#include "framework/ui/input/EventTriggerListener.h"

#include "framework/ui/input/PointerPressReset.h"
#include "framework/ui/input/TouchGate.h"

// Routes pointer, selection and drag events of one object to its callbacks, with the touch filter
// asked before each of them. Pointer events also note their record in a static shared by the
// class, which ClearEvent uses to cancel the press. Drags keep a state across events: an accepted
// begin sets mIsBeginDrag, and moves and the end are passed on only while it is set.
EventTriggerListener* EventTriggerListener::Get(engine::SceneObject* obj, bool isIgnoreGuideCheck) {
    if (!obj) return nullptr;
    auto* listener = obj->GetComponent<EventTriggerListener>();
    if (!listener) listener = obj->AddComponent<EventTriggerListener>();
    listener->mIsIgnoreGuideCheck = isIgnoreGuideCheck;
    return listener;
}

EventTriggerListener* EventTriggerListener::Get(engine::Transform* t, bool isIgnoreGuideCheck) {
    return t ? Get(t->sceneObject(), isIgnoreGuideCheck) : nullptr;
}

void EventTriggerListener::ClearEvent() {
    if (auto e = sCurrent.lock()) ResetPointerPress(*e);
}

bool EventTriggerListener::PassesGate() const { return touchgate::MayTouch(sceneObject()); }

// The record is noted before the filter is asked, so a refused event still becomes the current
// one.
bool EventTriggerListener::PassesPointer(engine::PointerEventData& e) {
    sCurrent = e.weak_from_this();
    return PassesGate();
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData& e) {
    sCurrent = e.weak_from_this();
    if (e.dragging) return;
    if (PassesGate()) Run(onClick);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData& e) {
    if (PassesPointer(e)) Run(onDown);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData& e) {
    if (PassesPointer(e)) Run(onUp);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData& e) {
    if (PassesPointer(e)) Run(onEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData& e) {
    if (PassesPointer(e)) Run(onExit);
}

// Selection events carry no pointer: `current` stays as it is.
void EventTriggerListener::OnSelect(engine::BaseEventData&) {
    if (PassesGate()) Run(onSelect);
}

void EventTriggerListener::OnUpdateSelected(engine::BaseEventData&) {
    if (PassesGate()) Run(onUpdateSelect);
}

void EventTriggerListener::OnBeginDrag(engine::PointerEventData& e) {
    if (!PassesPointer(e)) return;
    // Set only after the filter accepted the begin. If the begin was refused, the later moves and
    // the end of that drag stay silent even when the filter opens midway.
    mIsBeginDrag = true;
    Run(onBeginDrag, e);
}

void EventTriggerListener::OnDrag(engine::PointerEventData& e) {
    if (!PassesPointer(e)) return;
    if (mIsBeginDrag) Run(onDrag, e);
}

// A refused end keeps the drag begun.
void EventTriggerListener::OnEndDrag(engine::PointerEventData& e) {
    if (!PassesPointer(e)) return;
    if (!mIsBeginDrag) return;
    Run(onEndDrag, e);
    // Cleared after the callback, so isBeginDrag() still answers true inside onEndDrag.
    mIsBeginDrag = false;
}

// Does not look at mIsBeginDrag, because the dropped object's drag normally began on another
// listener.
void EventTriggerListener::OnDrop(engine::PointerEventData& e) {
    if (PassesPointer(e)) Run(onDrop, e);
}
