// Anchor/pivot layout: size = parentSize * (anchorMax - anchorMin) + sizeDelta; the pivot sits at
// anchoredPosition from the anchor reference point (the pivot's share of the anchor rectangle).
// The rectangle and the local position are cached with the world values and refreshed with them.
#include "engine/core/RectTransform.h"

#include <cstring>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Turns anchors, pivot, anchored position and size delta into a rectangle and a local position.
// Setters store a value and mark the hierarchy dirty only if it changed; rect and localPosition
// call Clean before reading the caches that RefreshLocalLayout fills. That refresh reads the
// parent's rect, so the parent is brought up to date first.
template <class T>
bool Assign(T& field, const T& value) {
    // Compares bytes, not values: 0.0 and -0.0 count as a change, while a NaN with the same bits
    // does not.
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return false;
    field = value;
    return true;
}

}  // namespace

RectTransform::RectTransform() : Transform(true) {}

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr;
    return p ? p->rectTransform() : nullptr;
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (Assign(anchorMin_, v)) MarkHierarchyDirty();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (Assign(anchorMax_, v)) MarkHierarchyDirty();
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (Assign(pivot_, v)) MarkHierarchyDirty();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    if (Assign(anchoredPosition_, v)) MarkHierarchyDirty();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (Assign(sizeDelta_, v)) MarkHierarchyDirty();
}

void RectTransform::SetRootSize(glm::vec2 size) {
    if (Assign(rootSize_, size)) MarkHierarchyDirty();
}

glm::vec2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : glm::vec2(0.0f);
}

Rect RectTransform::rect() const {
    Clean();
    return rect_;
}

Rect RectTransform::ComputeRect() const {
    // A root size replaces anchors and size delta altogether: 800 by 600 with pivot 0.5 gives a
    // rectangle starting at (-400, -300).
    if (!parentRect() && rootSize_ != glm::vec2(0.0f)) {
        return {-pivot_.x * rootSize_.x, -pivot_.y * rootSize_.y, rootSize_.x, rootSize_.y};
    }
    // With a parent 200 wide, anchors 0.25 and 0.75 and a size delta of -20, the width is 200 *
    // 0.5 - 20 = 80; pivot 0.5 then puts x at -40.
    glm::vec2 size = parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return glm::vec2(0.0f);
    Rect pr = p->rect();
    // For a parent spanning -100 to 100, anchors 0.25 and 0.75 with pivot 0 give 0.25, so the
    // reference is -100 + 200 * 0.25 = -50.
    glm::vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchorAtPivot;
}

void RectTransform::RefreshLocalLayout() const {
    rect_ = ComputeRect();
    const glm::vec2 p = anchorReference() + anchoredPosition_;
    layoutPosition_ = {p.x, p.y, localZ_};
}

glm::vec3 RectTransform::localPosition() const {
    Clean();
    return layoutPosition_;
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    // Inverse of RefreshLocalLayout: with the reference at 50, a local x of 80 is stored as an
    // anchored x of 30.
    const bool moved = Assign(anchoredPosition_, glm::vec2(p) - anchorReference());
    // Assign stands first so that z is stored even when x or y moved; the other order would skip
    // it.
    if (Assign(localZ_, p.z) || moved) MarkHierarchyDirty();
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // Taken before either field changes, since offsetMin depends on both. The opposite corner
    // stays put: size 100, pivot 0.5 and position 0 span -50 to 50; moving the minimum to -30
    // gives delta 20, size 80 and position 10, which spans -30 to 50.
    glm::vec2 delta = v - offsetMin();
    const bool sized = Assign(sizeDelta_, sizeDelta_ - delta);
    if (Assign(anchoredPosition_, anchoredPosition_ + delta * (glm::vec2(1.0f) - pivot_)) || sized)
        MarkHierarchyDirty();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 delta = v - offsetMax();
    const bool sized = Assign(sizeDelta_, sizeDelta_ + delta);
    // The position shifts by the pivot's share of the growth, which keeps offsetMin where it was.
    if (Assign(anchoredPosition_, anchoredPosition_ + delta * pivot_) || sized) MarkHierarchyDirty();
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    int axis = horizontal ? 0 : 1;
    glm::vec2 ps = parentSize();
    glm::vec2 delta = sizeDelta_;
    // Solves the size formula for the delta: size 150 in a parent 200 wide with anchors 0 and 1
    // needs -50.
    delta[axis] = size - ps[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    // Works on copies so that the other axis keeps its values.
    glm::vec2 anchorMin = anchorMin_, anchorMax = anchorMax_, sizeDelta = sizeDelta_, position = anchoredPosition_;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // Places the pivot, not the edge. For size 100, inset 10 and pivot 0.5, the right edge gives
    // -10 - 50 = -60 and the left edge 10 + 50 = 60.
    position[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchorMin(anchorMin);
    SetAnchorMax(anchorMax);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(position);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.xMin(), r.yMin(), 0.0f), glm::vec3(r.xMin(), r.yMax(), 0.0f),
            glm::vec3(r.xMax(), r.yMax(), 0.0f), glm::vec3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<glm::vec3, 4> corners = GetLocalCorners();
    const glm::mat4 m = localToWorldMatrix();
    // The fourth component of 1 makes the matrix apply its translation as well.
    for (glm::vec3& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

}  // namespace engine
