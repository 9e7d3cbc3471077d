// The large pictures some panels show, loaded by resource path and counted by user: a picture shared by
// two panels is loaded once and unloaded when the last user gives it back. Every get is to be matched by
// one unload.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/texture/Texture.h"
#include "framework/core/Singleton.h"
#include "framework/scene/Tex2DNode.h"

class TextureManager : public Singleton<TextureManager> {
public:
    // The texture at `path`, its count raised by one; null (and nothing kept) when nothing loads, so
    // the next get tries again.
    std::shared_ptr<engine::Texture> GetTexture2D(std::string_view path);
    // Lowers the texture's count; at 0 it is unloaded and forgotten. A texture this manager did not
    // hand out, or has forgotten, is ignored.
    void UnloadTexture2D(const std::shared_ptr<engine::Texture>& tex);

    // The count of the texture at `path`; 0 when it is not loaded through this manager.
    int32_t RefCountOf(std::string_view path) const;

private:
    friend class Singleton<TextureManager>;
    TextureManager() = default;

    std::map<std::string, Tex2DNode, std::less<>> mTex2DNodeMap;
    // Keyed by the texture's address: an entry lives only while its node holds the texture, so the
    // address cannot be reused meanwhile.
    std::map<const engine::Texture*, std::string> mTex2DLinkMap;
};
