// An outline: four shadow copies of the mesh, offset diagonally by effectDistance in each direction.
#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& mesh) override;
};

}  // namespace engine
