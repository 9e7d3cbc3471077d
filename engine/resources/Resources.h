// Resources::Load<T>(path): assets by path under Application::assetsPath(), "/" separated (a backslash
// counts as "/"), without extension — each asset type lists the extensions it is looked for with.
// Loaded assets are cached by path and type and shared (see Asset.h). A missing asset answers null
// with one warning naming the path; a file that cannot be loaded answers null with an error naming it;
// an absolute path or one with ".." is refused with a warning. Main thread only.
//
// Asset types: TextAsset (".json", ".txt", ".bytes"), Template (".json"), SceneAsset (".json").
// Other modules add theirs with RegisterType at start-up (explicitly, not from static initialisers).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/resources/Asset.h"
#include "engine/resources/AssetFile.h"

namespace engine {

class Resources {
public:
    // Answers null (and logs) when the file cannot be turned into an asset.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const AssetFile& file)>;

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<Asset, T>, "Resources::Load needs an Asset type");
        return std::static_pointer_cast<T>(LoadAsset(typeid(T), path));
    }

    // The text of the text asset `path` read once and not cached (the cached copy if there is one);
    // nullopt, with the same messages as Load, when there is none.
    static std::optional<std::string> ReadText(std::string_view path);

    // Drops the cached assets of `path` (of every type); holders keep theirs.
    static void Unload(std::string_view path);
    static void UnloadAll();
    static bool IsCached(std::string_view path);

    // Registers (or replaces) the loader of T, tried with each extension in order.
    template <class T>
    static void RegisterType(std::vector<std::string> extensions, Loader<T> loader) {
        static_assert(std::is_base_of_v<Asset, T>, "Resources::RegisterType needs an Asset type");
        RegisterLoader(typeid(T), std::move(extensions),
                       [loader = std::move(loader)](const AssetFile& file) -> std::shared_ptr<Asset> {
                           return loader(file);
                       });
    }
    template <class T>
    static void UnregisterType() {
        UnregisterLoader(typeid(T));
    }

private:
    using AnyLoader = std::function<std::shared_ptr<Asset>(const AssetFile&)>;
    static std::shared_ptr<Asset> LoadAsset(const std::type_info& type, std::string_view path,
                                            bool keep = true);
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader loader);
    static void UnregisterLoader(std::type_index type);
};

}  // namespace engine
