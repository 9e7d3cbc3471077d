// Base of the mesh modifiers: a component beside a graphic that edits its mesh at each rebuild. Being
// enabled or disabled asks the graphic for a rebuild; so does SetVerticesDirty after a setting changed.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Component, public IMeshModifier {
public:
    // The graphic on the same object; nullptr when there is none.
    Graphic* graphic() const;
    bool IsActive() const { return isActiveAndEnabled(); }
    bool modifiesMesh() const override { return IsActive(); }
    void SetVerticesDirty() const;

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

}  // namespace engine
