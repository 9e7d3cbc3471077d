// Instantiate: new scene objects from a template, or a deep copy of a live object.
// Both build the whole tree first — every field set, every reference bound — and only then run Awake
// and OnEnable over it (if it is active in the hierarchy). The copy keeps its original's names.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/resources/Template.h"

namespace engine {

// The new root, under `parent` (nullptr: a root of the active scene). Unknown component types and
// unbindable references are logged errors; the rest of the tree is still built.
SceneObject* Instantiate(const Template& source, SceneObject* parent = nullptr);

// A deep copy of `original` (see ObjectCloner.h). nullptr, with an error, for a null original.
SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr);

}  // namespace engine
