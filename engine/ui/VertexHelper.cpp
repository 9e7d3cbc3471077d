// Quad helper of the interface mesh.
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddQuad(const UIVertex (&corners)[4]) {
    const auto start = static_cast<uint32_t>(vertices_.size());
    for (const UIVertex& v : corners) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
