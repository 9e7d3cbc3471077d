// Loads a scene file (see SceneAsset.h) into the active scene: the old scene's objects are destroyed
// (persistent ones stay), then every root is built, their references bound, and only then do Awake
// and OnEnable run, root by root.
#pragma once

#include <string_view>

namespace engine {

class SceneLoader {
public:
    // False, leaving the current scene as it is, when the file is missing or malformed.
    static bool Load(std::string_view path);
};

}  // namespace engine
