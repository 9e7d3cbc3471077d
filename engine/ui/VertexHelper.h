// The mesh of an interface graphic: vertices (position in the graphic's own space, colour, texture
// coordinate) and triangles as index triples. Graphics fill it; mesh modifiers may edit it. Its
// storage is kept between rebuilds, so a rebuild of the same size allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace engine {

struct UIVertex {
    glm::vec3 position{0.0f};
    Color color = Color::White();
    glm::vec2 uv{0.0f};
};

class VertexHelper {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(glm::vec3 position, Color color, glm::vec2 uv) { vertices_.push_back({position, color, uv}); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Four corners in order lower-left, upper-left, upper-right, lower-right: two triangles.
    void AddQuad(const UIVertex (&corners)[4]);

    UIVertex& vertex(int i) { return vertices_[static_cast<size_t>(i)]; }
    const UIVertex& vertex(int i) const { return vertices_[static_cast<size_t>(i)]; }
    std::vector<UIVertex>& vertices() { return vertices_; }
    const std::vector<UIVertex>& vertices() const { return vertices_; }
    std::vector<uint32_t>& indices() { return indices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
