// Lets the graphics of its canvas take touches (a canvas without one, nested canvases included, is
// not hit). RaycastAll finds every graphic under a screen point, topmost first: by the canvases' draw
// order (cameras by depth, overlays last, then sorting layer and order), then by hierarchy order inside
// a canvas (later siblings and children above). A graphic is hit when it is a ray-cast target, the point
// is inside its rectangle and every filter above it (canvas groups, rectangle masks, custom hit tests)
// accepts the point.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Component {
public:
    // `out` is cleared and reused.
    static void RaycastAll(glm::vec2 screenPoint, std::vector<RaycastResult>& out);
    static bool CanvasTakesTouches(const Canvas& canvas);
};

}  // namespace engine
