// The listener of dragged rows: passes the scene object (and the pointer event for drags and drops) to its
// callbacks; every event first passes the tutorial's touch filter, and a click during a drag is dropped.
// The flag given to Get is kept but read by no handler: the filter applies to every event, as all callers
// pass false anyway.
#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "engine/ui/EventHandlers.h"
#include "framework/core/PBehaviour.h"

class EventTriggerListener : public PBehaviour,
                             public engine::IPointerClickHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::ISelectHandler,
                             public engine::IUpdateSelectedHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler,
                             public engine::IDropHandler {
public:
    using ObjectCallback = engine::Delegate<void(engine::SceneObject*)>;
    using DragCallback = engine::Delegate<void(engine::SceneObject*, engine::PointerEventData&)>;

    static EventTriggerListener* Get(engine::SceneObject* obj, bool isIgnoreGuideCheck = false);
    static EventTriggerListener* Get(engine::Transform* t, bool isIgnoreGuideCheck = false);
    // Makes the event system forget the press under way: no click, up or drag end for it.
    static void ClearEvent();
    static engine::PointerEventData* current() { return sCurrent.lock().get(); }

    ObjectCallback onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    DragCallback onBeginDrag, onDrag, onEndDrag, onDrop;

    bool isIgnoreGuideCheck() const { return mIsIgnoreGuideCheck; }
    bool isBeginDrag() const { return mIsBeginDrag; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnSelect(engine::BaseEventData& e) override;
    void OnUpdateSelected(engine::BaseEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDrop(engine::PointerEventData& e) override;

private:
    bool PassesPointer(engine::PointerEventData& e);
    bool PassesGate() const;
    void Run(const ObjectCallback& cb) { cb.InvokeIfAlive(sceneObject()); }
    void Run(const DragCallback& cb, engine::PointerEventData& e) { cb.InvokeIfAlive(sceneObject(), e); }

    bool mIsIgnoreGuideCheck = false;
    bool mIsBeginDrag = false;
    static inline std::weak_ptr<engine::PointerEventData> sCurrent;
};
