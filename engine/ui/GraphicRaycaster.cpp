// The graphic ray cast: a walk of each sorting root's subtree in draw order.
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Gathers hits by visiting objects in draw order, then flips the list so the topmost comes first.
// RaycastAll sets up one cast for each sorting root, Walk carries the nearest enabled canvas down
// the tree, and TestGraphics asks that canvas whether its graphics take touches. Nothing sorts the
// hits, so the visiting order alone decides the result.
struct Cast {
    glm::vec2 point;
    const Camera* camera;
    Canvas* root;
    std::vector<RaycastResult>* out;
};

Canvas* EnabledCanvasOn(const SceneObject& obj) {
    for (const auto& c : obj.components()) {
        if (c->IsDestroyRequested() || !c->enabled()) continue;
        if (auto* canvas = ComponentCast<Canvas>(c.get())) return canvas;
    }
    return nullptr;
}

void TestGraphics(const SceneObject& obj, const Canvas& canvas, const Cast& cast) {
    // Only this object is skipped; the walk goes on, so a deeper canvas with its own raycaster can
    // still be hit.
    if (!GraphicRaycaster::CanvasTakesTouches(canvas)) return;
    for (const auto& c : obj.components()) {
        if (c->IsDestroyRequested() || !c->enabled()) continue;
        const auto* g = ComponentCast<const Graphic>(c.get());
        if (!g || !g->raycastTarget()) continue;
        const RectTransform* rect = g->rectTransform();
        if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, cast.point, cast.camera)) continue;
        if (!g->Raycast(cast.point, cast.camera)) continue;
        cast.out->push_back({Ref<SceneObject>(&obj), Ref<Graphic>(g), Ref<Camera>(cast.camera), cast.point});
    }
}

void Walk(const SceneObject& obj, const Canvas* canvas, const Cast& cast) {
    // The object's own flag is enough here: Walk stops at inactive parents and RaycastAll checks
    // the hierarchy above the root.
    if (!obj.activeSelf()) return;
    if (const Canvas* here = EnabledCanvasOn(obj)) {
        // The first test lets a root that itself overrides sorting be walked from its own cast.
        if (here != cast.root && here->overrideSorting()) return;  // drawn in a place of its own
        canvas = here;
    }
    TestGraphics(obj, *canvas, cast);
    for (size_t i = 0; i < obj.childCount(); ++i) Walk(*obj.GetChild(i), canvas, cast);
}

}  // namespace

bool GraphicRaycaster::CanvasTakesTouches(const Canvas& canvas) {
    const auto* raycaster = canvas.GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->enabled();
}

void GraphicRaycaster::RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out) {
    static std::vector<Canvas*> roots;
    out.clear();
    Canvas::GetSortingRoots(roots);
    for (Canvas* root : roots) {
        const SceneObject* obj = root->sceneObject();
        if (!obj || !obj->activeInHierarchy()) continue;
        const Cast cast{screenPoint, root->eventCamera(), root, &out};
        Walk(*obj, root, cast);
    }
    // Parents were pushed before children, so A, its child B and A's later sibling C come out as
    // C, B, A.
    std::reverse(out.begin(), out.end());
}

}  // namespace engine
