// Anchor/pivot layout: size = parentSize * (anchorMax - anchorMin) + sizeDelta; the pivot sits at
// anchoredPosition from the anchor reference point (the pivot's share of the anchor rectangle).
#include "engine/core/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    SceneObject* p = sceneObject() ? sceneObject()->parent() : nullptr;
    return p ? p->rectTransform() : nullptr;
}

glm::vec2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : rootSize_;
}

Rect RectTransform::rect() const {
    if (!parentRect() && rootSize_ != glm::vec2(0.0f)) {
        return {-pivot_.x * rootSize_.x, -pivot_.y * rootSize_.y, rootSize_.x, rootSize_.y};
    }
    glm::vec2 size = parentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    Rect pr = p ? p->rect() : Rect{};
    glm::vec2 anchorAtPivot = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.min() + pr.size() * anchorAtPivot;
}

glm::vec3 RectTransform::localPosition() const {
    if (!parentRect()) return localPosition_;
    glm::vec2 p = anchorReference() + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(const glm::vec3& p) {
    if (!parentRect()) {
        localPosition_ = p;
        return;
    }
    anchoredPosition_ = glm::vec2(p) - anchorReference();
    localZ_ = p.z;
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 delta = v - offsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += delta * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 delta = v - offsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += delta * pivot_;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    int axis = horizontal ? 0 : 1;
    glm::vec2 ps = parentSize();
    sizeDelta_[axis] = size - ps[axis] * (anchorMax_[axis] - anchorMin_[axis]);
}

}  // namespace engine
