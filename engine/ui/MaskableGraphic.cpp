// Clip rectangle of a maskable graphic.
#include "engine/ui/MaskableGraphic.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {

// Clipping starts at the graphic's own object and climbs to its sorting root canvas, narrowing one
// rectangle by each enabled mask on the way. The masks are all expressed in the root's rectangle,
// so they can be intersected directly.
Rect Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    // Rectangles that do not meet give zero size, not a negative one: x ranges 0 to 10 and 20 to
    // 30 become 20 to 20.
    const glm::vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return Rect::MinMax(lo, hi);
}

}  // namespace

bool MaskableGraphic::GetClipRect(Rect& clip) const {
    const Canvas* c = canvas();
    const Canvas* root = c ? c->sortingRoot() : nullptr;
    const RectTransform* canvasRect = root && root->sceneObject() ? root->sceneObject()->rectTransform() : nullptr;
    if (!maskable_ || !canvasRect) return false;
    bool clipped = false;
    for (const SceneObject* o = sceneObject(); o; o = o->parent()) {
        if (const auto* mask = o->GetComponent<RectMask2D>(); mask && mask->enabled()) {
            const Rect r = mask->RectIn(*canvasRect);
            // The first mask replaces whatever the caller passed in.
            clip = clipped ? Intersect(clip, r) : r;
            clipped = true;
        }
        if (o == root->sceneObject()) break;
    }
    return clipped;
}

}  // namespace engine
