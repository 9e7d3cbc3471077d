// The sprite renderer's geometry.
#include "engine/render/SpriteRenderer.h"

namespace engine {

std::array<glm::vec2, 4> SpriteRenderer::LocalCorners() const {
    if (!sprite_) return {};
    // A template may carry a non-positive density; it never divides.
    const float ppu = pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : kDefaultPixelsPerUnit;
    const glm::vec2 size = sprite_->size() / ppu;
    const glm::vec2 low = -sprite_->pivot() * size;
    const glm::vec2 high = low + size;
    return {low, glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y)};
}

}  // namespace engine
