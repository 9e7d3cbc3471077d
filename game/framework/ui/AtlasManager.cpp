// The atlas cache.
#include "framework/ui/AtlasManager.h"

#include "engine/resources/Resources.h"

std::shared_ptr<Atlas> AtlasManager::GetAtlas(std::string_view atlasName) {
    auto it = mAtlasMap.find(atlasName);
    // An entry holding null counts as a miss and is loaded again.
    if (it != mAtlasMap.end() && it->second) return it->second;
    std::shared_ptr<Atlas> loaded = engine::Resources::Load<Atlas>("Atlas/" + std::string(atlasName));
    if (it != mAtlasMap.end()) {
        // Fills the entry found above; a failed reload leaves it null for the next request.
        it->second = loaded;
    } else {
        mAtlasMap.emplace(std::string(atlasName), loaded);
    }
    return loaded;
}
