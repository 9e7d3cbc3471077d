// A scene thing drawn as a sprite: the sprite's rectangle around its pivot at the object's place, scaled
// by pixelsPerUnit and the object's transform, tinted by colour. Without a sprite nothing is drawn; a
// sprite without pixels draws as a placeholder carrying its name.
#pragma once

#include <array>
#include <memory>
#include <tuple>

#include "engine/core/Color.h"
#include "engine/render/RendererComponent.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/UiCodecs.h"

namespace engine {

class SpriteRenderer : public RendererComponent {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Sprite pixels per world unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : pixelsPerUnit_; }

    // The sprite's corners in the object's local space: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> LocalCorners() const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple_cat(
            RendererComponent::EngineFieldList(),
            std::tuple{Field("sprite", &SpriteRenderer::sprite_), Field("color", &SpriteRenderer::color_),
                       Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit_)});
    }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    static constexpr float kDefaultPixelsPerUnit = 100.0f;
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

}  // namespace engine
