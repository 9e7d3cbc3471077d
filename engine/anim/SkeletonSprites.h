// Finds the pictures skeletal figures carry by their "Atlas$name". The engine has no atlases of its own:
// the program installs the lookup (the game through its atlas manager, tests with their own pictures).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/texture/Sprite.h"

namespace engine {

class SkeletonSprites {
public:
    using Resolver = std::function<std::shared_ptr<Sprite>(std::string_view atlas, std::string_view sprite)>;

    // An empty resolver removes the lookup.
    static void SetResolver(Resolver resolver);
    static bool HasResolver();
    // Null without a resolver, for a name that is not "Atlas$name", or when the resolver has none.
    static std::shared_ptr<Sprite> Resolve(std::string_view atlasDollarName);
};

}  // namespace engine
