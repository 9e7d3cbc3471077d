// Loads sprite atlases by name from "Atlas/" and keeps them for the whole run, on a scene object of its
// own that survives scene changes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/SingletonBehaviour.h"
#include "framework/ui/Atlas.h"

class AtlasManager : public SingletonBehaviour<AtlasManager> {
public:
    // The atlas cached under exactly this name (letter case included: "propicon" and "PropIcon" are two
    // entries, and resource paths are as case-sensitive as the files), else loaded from "Atlas/" + name.
    // A failed load is entered as null and tried again at the next request.
    std::shared_ptr<Atlas> GetAtlas(std::string_view atlasName);

    // How many names have an entry, loaded or not.
    size_t cachedCount() const { return mAtlasMap.size(); }

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<Atlas>, StringHash, std::equal_to<>> mAtlasMap;
};
