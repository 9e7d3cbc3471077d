// The skeletal figures' picture lookup over the game's atlases.
#include "framework/ui/FigureSprites.h"

#include <string>

#include "engine/anim/SkeletonSprites.h"
#include "engine/resources/Resources.h"
#include "framework/ui/Atlas.h"

// Registers a resolver that captures nothing and asks Resources for the atlas at each lookup,
// answering a null sprite when no such atlas loads, so figures need no direct knowledge of the
// game's atlases.
void InstallFigureSprites() {
    engine::SkeletonSprites::SetResolver(
        [](std::string_view atlas, std::string_view sprite) -> std::shared_ptr<engine::Sprite> {
            const std::shared_ptr<Atlas> loaded = engine::Resources::Load<Atlas>("Atlas/" + std::string(atlas));
            return loaded ? loaded->GetSprite(sprite) : nullptr;
        });
}
