// Registers the texture module with the resources module: the Texture and Sprite loaders for
// "Textures/<name>". Called by RegisterEngineComponents; safe to repeat.
#pragma once

namespace engine {

void RegisterTextureTypes();

}  // namespace engine
