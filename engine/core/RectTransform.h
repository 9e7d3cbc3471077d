// Rectangle transform of interface elements: anchors and pivot in the parent's rectangle, an anchored
// position of the pivot and a size delta, as the usual anchor/pivot layout model computes them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Transform {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void SetPivot(glm::vec2 v) { pivot_ = v; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The rectangle in this transform's own space (its origin at the pivot).
    Rect rect() const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    glm::vec3 localPosition() const override;
    void SetLocalPosition(const glm::vec3& p) override;

    // A root rectangle (a canvas) has no parent rectangle: its size is set directly.
    void SetRootSize(glm::vec2 size) { rootSize_ = size; }
    glm::vec2 rootSize() const { return rootSize_; }

private:
    RectTransform* parentRect() const;
    glm::vec2 parentSize() const;
    glm::vec2 anchorReference() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 rootSize_{0.0f};
    float localZ_ = 0.0f;
};

}  // namespace engine
