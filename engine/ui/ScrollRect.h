// A scroll view: a content rectangle dragged inside a viewport along the allowed axes, kept inside
// (clamped: the content never leaves a gap at an edge; content smaller than the view stays at its
// pivot's side), with inertia after the finger lifts. The drag handlers are public so that a nested
// list can hand a drag over to its outer list.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The share of speed kept after one second of coasting.
    float decelerationRate = 0.135f;
    // Called with the content's anchored position whenever it moves.
    std::function<void(glm::vec2)> onValueChanged;

    bool dragging() const { return dragging_; }
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }

    RectTransform* viewRect() const;
    // Moves the content to this anchored position, clamped.
    void SetContentPosition(glm::vec2 anchoredPosition);
    // 0..1 per axis: 0 at the left / bottom end of the content, 1 at the right / top.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    ENGINE_FIELDS_INSIDE(ScrollRect, content, viewport, horizontal, vertical, inertia, decelerationRate)

protected:
    void LateUpdate() override;

private:
    // The content's and the view's bounds in the view's space.
    Rect ContentBounds() const;
    // What must be added to a content move of `delta` to keep it clamped.
    glm::vec2 ClampOffset(glm::vec2 delta) const;
    void MoveContentTo(glm::vec2 anchoredPosition);
    bool LocalCursor(const PointerEventData& e, glm::vec2& local) const;

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace engine
