// Rectangle transform of interface elements: anchors and pivot in the parent's rectangle, an anchored
// position of the pivot and a size delta, as the usual anchor/pivot layout model computes them.
// Under a parent without a rectangle (or at the root) the parent counts as a zero-sized rectangle at
// its origin, so the anchored position is the local position; a root's size is set directly (canvases).
// Setters mark the subtree dirty only when a value changes, so re-applying a layout costs no refresh.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Setting anchors or the pivot keeps the anchored position and size delta (the rectangle may move).
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);

    // Offsets of the lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);

    // The rectangle in this transform's own space (its origin at the pivot).
    Rect rect() const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Anchors both ends of one axis to a parent edge, `inset` away from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order lower-left, upper-left, upper-right, lower-right: in own space, and in
    // world space (through every parent's position, rotation and scale).
    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    glm::vec3 localPosition() const override;
    void SetLocalPosition(const glm::vec3& p) override;

    // A root rectangle (a canvas) has no parent rectangle: its size is set directly. (0, 0): the size
    // comes from the size delta like any other rectangle's.
    void SetRootSize(glm::vec2 size);
    glm::vec2 rootSize() const { return rootSize_; }

    // The parent's rectangle transform, nullptr at the root or under a plain transform.
    RectTransform* parentRect() const;

protected:
    void RefreshLocalLayout() const override;
    glm::vec3 LayoutPosition() const override { return layoutPosition_; }

private:
    glm::vec2 parentSize() const;
    glm::vec2 anchorReference() const;
    Rect ComputeRect() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 rootSize_{0.0f};
    float localZ_ = 0.0f;
    mutable Rect rect_;
    mutable glm::vec3 layoutPosition_{0.0f};
};

}  // namespace engine
