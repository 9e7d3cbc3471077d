// The graphic's rectangle, mesh cache, colour with group alpha and hit test.
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

// The colour is stored in the vertices, so a change needs a new mesh; setting the same colour
// again costs nothing.
void Graphic::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

RectTransform* Graphic::rectTransform() const { return sceneObject() ? sceneObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const { return sceneObject() ? Canvas::Of(*sceneObject()) : nullptr; }

Rect Graphic::GetPixelAdjustedRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

// Without a RectTransform the four corners collapse into the object's position.
std::array<glm::vec3, 4> Graphic::worldCorners() const {
    const RectTransform* rt = rectTransform();
    if (rt) return rt->GetWorldCorners();
    const glm::vec3 p = transform().position();
    return {p, p, p, p};
}

// The rectangle is compared as well as the flag, so a resize rebuilds the mesh even when nobody
// marked it dirty.
const VertexHelper& Graphic::mesh() const {
    const Rect rect = GetPixelAdjustedRect();
    if (meshDirty_ || !(rect == meshRect_)) RebuildMesh(rect);
    return mesh_;
}

void Graphic::RebuildMesh(const Rect& rect) const {
    // The mesh is a cache of this graphic's state: rebuilding it is not a change of that state.
    const_cast<Graphic*>(this)->OnWillRebuildMesh();
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    if (const SceneObject* obj = sceneObject()) {
        for (const auto& c : obj->components()) {
            // Modifiers run in component order, each working on the result of the one before.
            if (c->IsDestroyRequested()) continue;
            if (auto* modifier = ComponentCast<IMeshModifier>(c.get()); modifier && modifier->modifiesMesh()) {
                modifier->ModifyMesh(mesh_);
            }
        }
    }
    // Cleared last, so a dirty mark set by the hook or a modifier during the rebuild does not
    // cause another one.
    meshDirty_ = false;
    meshRect_ = rect;
    ++meshVersion_;
}

// Corners run bottom left, top left, top right, bottom right, with matching texture coordinates.
// Group alpha is left out; drawColor applies it, so fading a group needs no new mesh.
void Graphic::OnPopulateMesh(VertexHelper& mesh) const {
    const Rect r = GetPixelAdjustedRect();
    const UIVertex quad[4] = {{{r.xMin(), r.yMin(), 0.0f}, color_, {0.0f, 0.0f}},
                              {{r.xMin(), r.yMax(), 0.0f}, color_, {0.0f, 1.0f}},
                              {{r.xMax(), r.yMax(), 0.0f}, color_, {1.0f, 1.0f}},
                              {{r.xMax(), r.yMin(), 0.0f}, color_, {1.0f, 0.0f}}};
    mesh.AddQuad(quad);
}

float Graphic::inheritedAlpha() const { return sceneObject() ? CanvasGroup::GroupAlpha(*sceneObject()) : 1.0f; }

// A colour alpha of 0.8 under a group alpha of 0.5 draws at 0.4.
Color Graphic::drawColor() const {
    Color c = color_;
    c.a *= inheritedAlpha();
    return c;
}

// Asks only the filters on this object and its parents; whether the point lies in the rectangle is
// not tested here.
bool Graphic::Raycast(glm::vec2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const SceneObject* o = sceneObject(); o; o = o->parent()) {
        bool stopHere = false;
        for (const auto& c : o->components()) {
            if (c->IsDestroyRequested() || !c->enabled()) continue;
            // A canvas with its own sorting ends the climb, but only after the remaining filters
            // on its object have been asked.
            if (const auto* nested = ComponentCast<const Canvas>(c.get()); nested && nested->overrideSorting()) {
                stopHere = true;
            }
            const auto* filter = ComponentCast<const ICanvasRaycastFilter>(c.get());
            if (!filter) continue;
            if (const auto* group = ComponentCast<const CanvasGroup>(c.get())) {
                // The group that sets ignoreParentGroups is still asked itself. Groups met after
                // it are skipped, while other kinds of filter further up still count.
                if (ignoreParentGroups) continue;
                ignoreParentGroups = group->ignoreParentGroups;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stopHere) break;
    }
    return true;
}

}  // namespace engine
