// Scroll view dragging, clamping and inertia.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Moves a content rectangle under a view by dragging and then by inertia, and keeps it from
// leaving gaps at the edges. A drag records the pointer and content positions at its start; each
// later move goes through SetContentPosition, which corrects it with ClampOffset and hands it to
// MoveContentTo, where locked axes are held and listeners told. LateUpdate measures the speed
// while dragging, coasts after release, and otherwise pulls the content back inside.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return sceneObject() ? sceneObject()->rectTransform() : nullptr;
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.Get();
    if (!view || !c) return {};
    const auto corners = c->GetWorldCorners();
    glm::vec2 lo(view->InverseTransformPoint(corners[0]));
    glm::vec2 hi = lo;
    // The box is rebuilt from all four corners, so it also holds for scaled or rotated content.
    for (const glm::vec3& corner : corners) {
        const glm::vec2 p(view->InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 ScrollRect::ClampOffset(glm::vec2 delta) const {
    const RectTransform* view = viewRect();
    const RectTransform* c = content.Get();
    if (!view || !c) return glm::vec2(0.0f);
    const Rect v = view->rect();
    const Rect b = ContentBounds();
    // The bounds are in view space and the delta is a change of anchored position, so the two are
    // taken to share scale and axes.
    glm::vec2 lo = b.min() + delta;
    glm::vec2 hi = b.max() + delta;
    glm::vec2 offset{0.0f};
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // Content smaller than the view is treated as the view's size, grown around its pivot.
        const float excess = v.size()[a] - (hi[a] - lo[a]);
        if (excess > 0.0f) {
            lo[a] -= excess * c->pivot()[a];
            hi[a] += excess * (1.0f - c->pivot()[a]);
        }
        // With a view of 0..100 and content of 0..300, a delta of 20 would open a gap at the low
        // edge and gives -20; a delta of -250 puts the high end at 50 and gives +50.
        const float minOffset = v.min()[a] - lo[a];
        const float maxOffset = v.max()[a] - hi[a];
        if (minOffset < -0.001f) {
            offset[a] = minOffset;
        } else if (maxOffset > 0.001f) {
            offset[a] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::MoveContentTo(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Returning here keeps listeners from being called when clamping or a locked axis leaves the
    // content in place.
    if (position == current) return;
    c->SetAnchoredPosition(position);
    if (onValueChanged) onValueChanged(position);
}

void ScrollRect::SetContentPosition(glm::vec2 anchoredPosition) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 delta = anchoredPosition - c->anchoredPosition();
    MoveContentTo(anchoredPosition + ClampOffset(delta));
}

glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = viewRect();
    if (!view || !content) return glm::vec2(0.0f);
    const Rect v = view->rect();
    const Rect b = ContentBounds();
    glm::vec2 n{0.0f};
    for (int a = 0; a < 2; ++a) {
        const float room = b.size()[a] - v.size()[a];
        // With a view of 0..100 and content of -50..250 the room is 200, giving 50 / 200 = 0.25.
        // Without room there is nothing to divide by, so the result is just 0 or 1.
        n[a] = room > 0.0f ? (v.min()[a] - b.min()[a]) / room : (v.min()[a] > b.min()[a] ? 1.0f : 0.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 target) {
    const RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    const Rect v = view->rect();
    const Rect b = ContentBounds();
    glm::vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float room = b.size()[a] - v.size()[a];
        // The reverse of normalizedPosition: 0.25 of a room of 200 puts the content's low edge 50
        // below the view's.
        const float wantedMin = v.min()[a] - target[a] * room;
        position[a] += wantedMin - b.min()[a];
    }
    SetContentPosition(position);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, glm::vec2& local) const {
    const RectTransform* view = viewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), local);
}

// Runs before any drag starts, so a press alone stops coasting content.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // Without a start point the drag never begins, and OnDrag ignores the moves that follow.
    if (!LocalCursor(e, pointerStart_)) return;
    contentStart_ = content->anchoredPosition();
    previousPosition_ = contentStart_;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!LocalCursor(e, local)) return;
    // Measured from the start of the drag, not the last move, so clamping adds no drift and the
    // content meets the pointer again when it comes back from beyond an edge.
    const glm::vec2 wanted = contentStart_ + (local - pointerStart_);
    SetContentPosition(wanted);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Engine::Instance().timeState().unscaledDeltaTime;
    // The speed below is divided by dt, so a frame without time is skipped.
    if (dt <= 0.0f) return;
    const glm::vec2 position = c->anchoredPosition();
    if (dragging_) {
        // Blends towards the frame's speed to smooth out jitter: at dt = 0.02 a fifth of the
        // difference is taken, and from 0.1 on all of it.
        if (inertia) velocity_ += ((position - previousPosition_) / dt - velocity_) * std::min(1.0f, dt * 10.0f);
    } else if (inertia && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
        // The power makes the slowdown depend on time passed, not on the number of frames.
        velocity_ *= std::pow(decelerationRate, dt);
        if (glm::dot(velocity_, velocity_) < 1.0f) velocity_ = glm::vec2(0.0f);
        SetContentPosition(position + velocity_ * dt);
        const glm::vec2 offset = ClampOffset(glm::vec2(0.0f));
        if (offset.x != 0.0f) velocity_.x = 0.0f;
        if (offset.y != 0.0f) velocity_.y = 0.0f;
        // The clamp let nothing through, so the content rests against its edge and coasting ends.
        if (c->anchoredPosition() == position) velocity_ = glm::vec2(0.0f);
    } else {
        // Checked in each resting frame, since the content or the view may have changed size.
        const glm::vec2 offset = ClampOffset(glm::vec2(0.0f));
        if (offset.x != 0.0f || offset.y != 0.0f) MoveContentTo(position + offset);
    }
    previousPosition_ = c->anchoredPosition();
}

}  // namespace engine
