// The one place the game loads assets by path from the resource folders (backslashes taken as
// slashes) and unloads them. Assets are shared: an unload drops the cache's share, and holders keep
// theirs, so unloading never frees an asset someone still uses.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"
#include "framework/core/Singleton.h"

class ResourceManager : public Singleton<ResourceManager> {
public:
    // The asset at `path` as a T; null for a missing path or one that holds another kind of asset.
    // `assetName` and `type` are accepted for the callers' sake and have no effect.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path, std::string_view assetName = {},
                                 const std::type_info* type = nullptr) {
        (void)assetName;
        (void)type;
        return engine::Resources::Load<T>(ToSlashes(path));
    }

    // Drops the resource cache's hold on that asset. Null is ignored.
    void UnloadAssets(const engine::Asset* asset);

    static std::string ToSlashes(std::string_view path);

private:
    friend class Singleton<ResourceManager>;
    ResourceManager() = default;
};
