// Reference-counted textures by path.
#include "framework/scene/TextureManager.h"

#include "framework/scene/ResourceManager.h"

// Paths are kept with slashes, so that one texture never has two entries.
std::shared_ptr<engine::Texture> TextureManager::GetTexture2D(std::string_view rawPath) {
    const std::string path = ResourceManager::ToSlashes(rawPath);
    if (auto it = mTex2DNodeMap.find(path); it != mTex2DNodeMap.end()) {
        // Each hit needs its own UnloadTexture2D, just like the first load.
        ++it->second.RefCount;
        return it->second.Tex2D;
    }
    std::shared_ptr<engine::Texture> tex = ResourceManager::Instance().LoadAsset<engine::Texture>(path);
    if (!tex) return nullptr;
    mTex2DNodeMap[path] = Tex2DNode{path, tex, 1};
    // The reverse map lets an unload find the path from the texture alone. The node's shared_ptr
    // keeps the texture alive, so its address can't be reused while that entry stands.
    mTex2DLinkMap[tex.get()] = path;
    return tex;
}

void TextureManager::UnloadTexture2D(const std::shared_ptr<engine::Texture>& tex) {
    if (!tex) return;
    auto link = mTex2DLinkMap.find(tex.get());
    // Textures not obtained through GetTexture2D, or already fully released, are ignored.
    if (link == mTex2DLinkMap.end()) return;
    auto node = mTex2DNodeMap.find(link->second);
    if (node == mTex2DNodeMap.end()) {
        ResourceManager::Instance().UnloadAssets(tex.get());
        mTex2DLinkMap.erase(link);
        return;
    }
    // After two gets the first unload leaves a count of 1 and stops here; the second reaches 0 and
    // drops both entries.
    if (--node->second.RefCount > 0) return;
    ResourceManager::Instance().UnloadAssets(tex.get());
    mTex2DNodeMap.erase(node);
    mTex2DLinkMap.erase(link);
}

int32_t TextureManager::RefCountOf(std::string_view path) const {
    auto it = mTex2DNodeMap.find(ResourceManager::ToSlashes(path));
    return it == mTex2DNodeMap.end() ? 0 : it->second.RefCount;
}
