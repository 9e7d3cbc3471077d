// Asset lookup: path checks, the per-type loaders, and the cache.
#include "engine/resources/Resources.h"

#include <sys/stat.h>

#include <map>
#include <unordered_map>
#include <utility>

#include "engine/log/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/SceneAsset.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/resources/TypeName.h"
#include "engine/runtime/Application.h"

namespace engine {

namespace {

// Answers asset requests from a cache, or by finding a file and passing it to the loader of the
// requested type. LoadAsset serves both Load and ReadText: it normalises the path, looks in the
// cache, tries the loader's extensions in order, and stores the result if told to keep it. Loaders
// and cache sit in one ResourceState, shared by all these functions without a lock.
struct TypeLoader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<Asset>(const AssetFile&)> load;
};

// Success is told through `ok` because an empty file is a valid read with the same empty text as a
// failed one.
std::string ReadOrLog(const AssetFile& file, bool& ok) {
    std::string text, why;
    ok = file.Read(text, &why);
    if (!ok) Log::Error("Resources: cannot read " + file.source() + ": " + why);
    return text;
}

std::shared_ptr<Asset> LoadText(const AssetFile& file) {
    bool ok = false;
    std::string text = ReadOrLog(file, ok);
    return ok ? std::make_shared<TextAsset>(file.path, std::move(text)) : nullptr;
}

std::shared_ptr<Asset> LoadTemplate(const AssetFile& file) {
    bool ok = false;
    std::string text = ReadOrLog(file, ok);
    return ok ? Template::FromText(text, file.path, file.source()) : nullptr;
}

std::shared_ptr<Asset> LoadScene(const AssetFile& file) {
    bool ok = false;
    std::string text = ReadOrLog(file, ok);
    return ok ? SceneAsset::FromText(text, file.path, file.source()) : nullptr;
}

struct ResourceState {
    std::unordered_map<std::type_index, TypeLoader> loaders;
    // The type is part of the key because one file can serve several types: "View/Panel" may be
    // cached both as a TextAsset and as a Template, each from View/Panel.json.
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> cache;
    std::string cacheRoot;  // the assets folder the cache was filled from

    // Runs on the first call of State(), so the built-in loaders are in place before a module adds
    // or replaces one.
    ResourceState() {
        loaders.emplace(typeid(TextAsset), TypeLoader{{".json", ".txt", ".bytes"}, LoadText});
        loaders.emplace(typeid(Template), TypeLoader{{".json"}, LoadTemplate});
        loaders.emplace(typeid(SceneAsset), TypeLoader{{".json"}, LoadScene});
    }

    // A new Engine may point at another assets folder; what was cached from the old one is stale.
    void CheckRoot() {
        // Compared at lookup time, so a changed folder takes effect at the next load or IsCached
        // call.
        if (cacheRoot == Application::assetsPath()) return;
        cache.clear();
        cacheRoot = Application::assetsPath();
    }
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// `action` completes the message: "load of" with the path "../x" logs: load of "../x" refused:
// ".." in path.
std::optional<std::string> CheckedPath(std::string_view path, const char* action) {
    std::string why;
    std::optional<std::string> normal = NormalizeAssetPath(path, &why);
    if (!normal)
        Log::Warning(std::string("Resources: ") + action + " \"" + std::string(path) + "\" refused: " + why);
    return normal;
}

// `relative` under the assets folder, joined as std::filesystem::path would join them.
std::string UnderAssets(const std::string& relative) {
    const std::string& root = Application::assetsPath();
    // With no assets folder set, the path is left relative to the working directory.
    if (root.empty()) return relative;
    return root.back() == '/' ? root + relative : root + '/' + relative;
}

// A directory that happens to be called "Panel.json" does not count as a match; stat follows
// symbolic links, so a link to a regular file does.
bool IsRegularFile(const std::string& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The order of the extensions decides: if both a.json and a.txt exist, a TextAsset "a" comes from
// a.json.
std::optional<AssetFile> FindFile(const std::string& path, const TypeLoader& loader) {
    for (const std::string& ext : loader.extensions) {
        AssetFile file{path, ext, UnderAssets(path + ext)};
        if (IsRegularFile(file.filePath)) return file;
    }
    return std::nullopt;
}

std::string ExtensionList(const TypeLoader& loader) {
    std::string list;
    for (const std::string& ext : loader.extensions) list += (list.empty() ? "" : ", ") + ext;
    return list;
}

}  // namespace

std::shared_ptr<Asset> Resources::LoadAsset(const std::type_info& type, std::string_view rawPath, bool keep) {
    std::optional<std::string> path = CheckedPath(rawPath, "load of");
    if (!path) return nullptr;
    ResourceState& st = State();
    st.CheckRoot();
    auto cached = st.cache.find({*path, std::type_index(type)});
    // A cached asset is returned even when `keep` is false; that flag governs storing only.
    if (cached != st.cache.end()) return cached->second;

    auto loader = st.loaders.find(type);
    if (loader == st.loaders.end()) {
        Log::Error("Resources: no loader registered for " + TypeName(type) + " (loading " + *path + ")");
        return nullptr;
    }
    std::optional<AssetFile> file = FindFile(*path, loader->second);
    if (!file) {
        Log::Warning("Resources: not found: " + *path + " (" + ExtensionList(loader->second) + ")");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = loader->second.load(*file);
    // A failed load is not remembered, so the next request tries the file again.
    if (asset && keep) st.cache[{*path, std::type_index(type)}] = asset;
    return asset;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    auto asset = std::static_pointer_cast<TextAsset>(LoadAsset(typeid(TextAsset), path, false));
    if (!asset) return std::nullopt;
    // A count of one means neither the cache nor another holder shares the asset, so its text can
    // be taken. A cached asset has at least two owners here and must keep its text, so that is
    // copied.
    if (asset.use_count() == 1) return asset->TakeText();
    return asset->text();
}

void Resources::Unload(std::string_view rawPath) {
    std::optional<std::string> path = CheckedPath(rawPath, "unload of");
    if (!path) return;
    auto& cache = State().cache;
    // Matches only the path half of the key, so the text and the template of one path both go.
    std::erase_if(cache, [&](const auto& entry) { return entry.first.first == *path; });
}

void Resources::UnloadAll() {
    State().cache.clear();
}

bool Resources::IsCached(std::string_view rawPath) {
    // Calls NormalizeAssetPath directly, so a refused path answers false without a warning.
    std::optional<std::string> path = NormalizeAssetPath(rawPath);
    if (!path) return false;
    ResourceState& st = State();
    st.CheckRoot();
    for (const auto& entry : st.cache) {
        if (entry.first.first == *path) return true;
    }
    return false;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, AnyLoader loader) {
    // Assignment through the index replaces an existing loader, built-in ones included, where
    // emplace would keep the old one.
    State().loaders[type] = TypeLoader{std::move(extensions), std::move(loader)};
}

void Resources::UnregisterLoader(std::type_index type) {
    ResourceState& st = State();
    st.loaders.erase(type);
    // LoadAsset consults the cache before the loaders, so entries left here would still be served
    // for a type that no longer has a loader.
    std::erase_if(st.cache, [&](const auto& entry) { return entry.first.second == type; });
}

}  // namespace engine
