// Offset copies of a mesh, drawn beneath it.
#include "engine/ui/Shadow.h"

#include <algorithm>

#include "engine/ui/VertexHelper.h"

namespace engine {

void Shadow::ModifyMesh(VertexHelper& mesh) {
    if (!IsActive() || mesh.currentVertCount() == 0) return;
    AddCopyBeneath(mesh, mesh.currentVertCount(), 0, mesh.currentIndexCount(), effectDistance);
}

void Shadow::AddCopyBeneath(VertexHelper& mesh, int sourceVerts, int firstIndex, int indexCount,
                            glm::vec2 offset) const {
    auto& verts = mesh.vertices();
    auto& indices = mesh.indices();
    const auto base = static_cast<uint32_t>(verts.size());
    for (int i = 0; i < sourceVerts; ++i) {
        UIVertex v = verts[static_cast<size_t>(i)];
        v.position += glm::vec3(offset, 0.0f);
        const float alpha = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
        v.color = {effectColor.r, effectColor.g, effectColor.b, alpha};
        verts.push_back(v);
    }
    // The copy's triangles go to the front: rotate the appended block before the existing ones.
    const size_t oldCount = indices.size();
    for (int i = 0; i < indexCount; ++i) indices.push_back(indices[static_cast<size_t>(firstIndex + i)] + base);
    std::rotate(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(oldCount), indices.end());
}

}  // namespace engine
