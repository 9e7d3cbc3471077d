// A group setting over a subtree of the interface: an alpha multiplied into every graphic below, whether
// its controls respond (interactable) and whether it takes touches at all (blocksRaycasts). With
// ignoreParentGroups the groups above it stop counting.
#pragma once

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "engine/ui/ICanvasRaycastFilter.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    bool IsRaycastLocationValid(glm::vec2, const Camera*) const override { return blocksRaycasts; }

    // The product of the enabled groups' alphas on `obj` and above, up to one that ignores its parents.
    static float GroupAlpha(const SceneObject& obj);
    // False when an enabled group on `obj` or above (up to one that ignores its parents) is not
    // interactable.
    static bool AllowsInteraction(const SceneObject& obj);

    ENGINE_FIELDS_INSIDE(CanvasGroup, alpha, interactable, blocksRaycasts, ignoreParentGroups)
};

}  // namespace engine
