// An engine object that stands for a plain object (one that is not a component) as the owner of its
// delegates, tasks and callbacks: the plain object holds one as a member, and what it owns reads as
// gone once the holder is destroyed. Not a scene object: it is never drawn, walked or destroyed apart.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class OwnerToken final : public Object {
public:
    OwnerToken() = default;
};

}  // namespace engine
