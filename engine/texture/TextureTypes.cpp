// The texture module's asset types.
#include "engine/texture/TextureTypes.h"

#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"

namespace engine {

void RegisterTextureTypes() {
    Texture::RegisterLoader();
    Sprite::RegisterLoader();
}

}  // namespace engine
