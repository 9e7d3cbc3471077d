// Walks of the canvas groups above an object.
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Calls fn(group) for the enabled groups on obj and above, nearest first, up to one that ignores its
// parents; fn answers false to stop early.
template <class Fn>
void ForEachGroup(const SceneObject& obj, Fn&& fn) {
    for (const SceneObject* o = &obj; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->IsDestroyRequested() || !c->enabled()) continue;
            const auto* group = ComponentCast<const CanvasGroup>(c.get());
            if (!group) continue;
            if (!fn(*group) || group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const SceneObject& obj) {
    float a = 1.0f;
    ForEachGroup(obj, [&a](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& obj) {
    bool allowed = true;
    ForEachGroup(obj, [&allowed](const CanvasGroup& g) {
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

}  // namespace engine
