// One cached texture of the texture manager: where it came from and how many gets are not yet matched
// by an unload.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/texture/Texture.h"

struct Tex2DNode {
    std::string TexPath;
    std::shared_ptr<engine::Texture> Tex2D;
    int32_t RefCount = 0;
};
