// Ties a pooled instance to its pool; on a template it also sets the sizes of the pool made for it.
// The pool is held weakly: an instance that outlives its pool (cleared meanwhile) belongs to none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/resources/Template.h"
#include "engine/serial/Fields.h"
#include "framework/core/PBehaviour.h"

class SceneObjectPool;

class GOPBehaviour : public PBehaviour {
public:
    int32_t PreAllocateSize = 4;
    int32_t IncreaseAllocateSize = 4;
    std::weak_ptr<SceneObjectPool> GOP;

    // Destroys this component's scene object, at once or at the end of the frame.
    void DestroySelf(bool isImmediate);

    struct Sizes {
        int32_t PreAllocateSize = 4;
        int32_t IncreaseAllocateSize = 4;
    };
    // The sizes of the GOPBehaviour (or derived component) on the template's root node; nullopt when the
    // root carries none.
    static std::optional<Sizes> FindOnTemplate(const engine::Template& tpl);

    ENGINE_FIELDS_INSIDE(GOPBehaviour, PreAllocateSize, IncreaseAllocateSize)
};
