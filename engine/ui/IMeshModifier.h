// The mesh-modifier hook: a component on a graphic's object that edits the graphic's mesh each time it
// is rebuilt (gradients, outlines, shadows, mirrored pictures). Modifiers run in component order.
#pragma once

namespace engine {

class VertexHelper;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
    // False leaves the mesh as the graphic made it (a disabled or inactive modifier).
    virtual bool modifiesMesh() const = 0;
};

}  // namespace engine
