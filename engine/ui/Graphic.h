// Base of the drawn interface elements: a tint colour, whether the element takes part in hit tests, and
// its mesh, rebuilt only when something it depends on changed (its settings or its rectangle), then
// passed through the mesh modifiers on the same object. A renderer reads the mesh, the world corners,
// the colour with the canvas groups' alpha and the sorting place of the canvas.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/UiCodecs.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    virtual void SetColor(const Color& color);

    // Only ray-cast targets can be hit by pointer events.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // nullptr when the object was made without a rectangle transform.
    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object; nullptr when there is none.
    Canvas* canvas() const;

    // The mesh in this graphic's own space (origin at the pivot), rebuilt first when out of date.
    const VertexHelper& mesh() const;
    // Counts rebuilds, so a renderer can keep what it made from the mesh while it stays the same.
    uint64_t meshVersion() const { return meshVersion_; }
    // Asks for a rebuild at the next read of the mesh (a setting or a modifier changed).
    void SetVerticesDirty() { meshDirty_ = true; }
    void SetAllDirty() { SetVerticesDirty(); }

    // The rectangle the mesh is built in (the rectangle transform's, or empty without one).
    Rect GetPixelAdjustedRect() const;
    std::array<glm::vec3, 4> worldCorners() const;
    // The product of the alphas of the canvas groups above (up to one that ignores its parents).
    float inheritedAlpha() const;
    // The colour to draw with: the tint with the canvas groups' alpha.
    Color drawColor() const;

    // Resizes the rectangle to the picture's own size; the base has no picture and does nothing.
    virtual void SetNativeSize() {}

    // The hit test after the rectangle test: every raycast filter on this object and above it (canvas
    // groups, masks, custom tests) must accept the point. Stops at a canvas that overrides sorting.
    virtual bool Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple{
                   Field("color", &Graphic::color_),
                   Field("raycastTarget", &Graphic::raycastTarget_)};
    }

protected:
    // Runs at the start of every rebuild, before OnPopulateMesh: the place where a derived graphic
    // resolves what it shows (a sprite by name, for instance).
    virtual void OnWillRebuildMesh() {}
    // Fills `mesh` (cleared) with the graphic's vertices; the base draws its rectangle in its colour.
    virtual void OnPopulateMesh(VertexHelper& mesh) const;

private:
    void RebuildMesh(const Rect& rect) const;

    Color color_ = Color::White();
    bool raycastTarget_ = true;

    mutable VertexHelper mesh_;
    mutable bool meshDirty_ = true;
    mutable Rect meshRect_;
    mutable uint64_t meshVersion_ = 0;
};

}  // namespace engine
