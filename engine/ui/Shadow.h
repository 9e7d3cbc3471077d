// A drop shadow: a copy of the graphic's mesh, offset by effectDistance and drawn beneath it in
// effectColor (its alpha multiplied by the graphic's own when useGraphicAlpha).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/serial/Fields.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UiCodecs.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& mesh) override;

    ENGINE_FIELDS_INSIDE(Shadow, effectColor, effectDistance, useGraphicAlpha)

protected:
    // Adds one offset copy of the first `sourceVerts` vertices with the triangles of the `indexCount`
    // indices from `firstIndex`, placed before every triangle already there (so it draws underneath).
    void AddCopyBeneath(VertexHelper& mesh, int sourceVerts, int firstIndex, int indexCount, glm::vec2 offset) const;
};

}  // namespace engine
