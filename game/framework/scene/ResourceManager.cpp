// Asset loading and unloading through the engine's resource cache.
#include "framework/scene/ResourceManager.h"

#include <algorithm>

void ResourceManager::UnloadAssets(const engine::Asset* asset) {
    if (asset != nullptr) engine::Resources::Unload(asset->path());
}

std::string ResourceManager::ToSlashes(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}
