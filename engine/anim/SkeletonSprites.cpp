// The installed picture lookup of skeletal figures.
#include "engine/anim/SkeletonSprites.h"

namespace engine {

namespace {
// Keeps one resolver for the whole program in a function-local static, which is built on first use
// and starts empty. Resolve passes it the two halves of a name.
SkeletonSprites::Resolver& Installed() {
    static SkeletonSprites::Resolver resolver;
    return resolver;
}
}  // namespace

void SkeletonSprites::SetResolver(Resolver resolver) {
    Installed() = std::move(resolver);
}

bool SkeletonSprites::HasResolver() {
    return static_cast<bool>(Installed());
}

std::shared_ptr<Sprite> SkeletonSprites::Resolve(std::string_view atlasDollarName) {
    const size_t dollar = atlasDollarName.find('$');
    if (!Installed() || dollar == std::string_view::npos) return nullptr;
    // Splits at the first dollar sign: "Figures$shirt" becomes "Figures" and "shirt".
    return Installed()(atlasDollarName.substr(0, dollar), atlasDollarName.substr(dollar + 1));
}

}  // namespace engine
