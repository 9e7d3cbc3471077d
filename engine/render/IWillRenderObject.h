// The per-camera pre-draw hook: a component on an object the scene is about to draw implements it to
// adjust what is drawn (a renderer's sprite, for instance). The frame calls it per camera for each drawn
// renderer of the object, just before drawing that renderer. It must not add components or change the
// hierarchy.
#pragma once

namespace engine {

class IWillRenderObject {
public:
    virtual ~IWillRenderObject() = default;
    virtual void OnWillRenderObject() = 0;
};

}  // namespace engine
