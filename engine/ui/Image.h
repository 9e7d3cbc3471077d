// An interface picture: a sprite (or, without one, its plain colour) drawn simple, nine-sliced or
// filled (horizontally, vertically, or radially over 90, 180 or 360 degrees from a chosen origin),
// optionally keeping the sprite's aspect. It is its own hit-test filter, so derived images can test
// touches against any shape (IsRaycastLocationValid).
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/texture/Sprite.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class Image : public MaskableGraphic, public ICanvasRaycastFilter {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins per method (the fillOrigin number).
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Origin180Bottom = 0, Origin180Left = 1, Origin180Top = 2, Origin180Right = 3 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Type type() const { return type_; }
    void SetType(Type type);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);

    // Sprite pixels per design unit (sprites are made at the canvas's reference density).
    float pixelsPerUnit() const { return 1.0f; }
    // The nine-slice border of the sprite (left, bottom, right, top, in pixels); zero without a sprite.
    // A sliced image with no border draws like a simple one.
    glm::vec4 spriteBorder() const { return sprite_ ? sprite_->border() : glm::vec4(0.0f); }

    // Collapses the anchors to their lower corner and sizes the rectangle to the sprite.
    void SetNativeSize() override;

    // Custom hit tests override this; an image accepts every point of its rectangle.
    bool IsRaycastLocationValid(glm::vec2, const Camera*) const override { return true; }

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<MaskableGraphic>(), std::tuple{
                   Field("sprite", &Image::sprite_),
                   Field("type", &Image::type_),
                   Field("preserveAspect", &Image::preserveAspect_),
                   Field("fillMethod", &Image::fillMethod_),
                   Field("fillOrigin", &Image::fillOrigin_),
                   Field("fillAmount", &Image::fillAmount_),
                   Field("fillClockwise", &Image::fillClockwise_)});
    }

protected:
    void OnPopulateMesh(VertexHelper& mesh) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
};

}  // namespace engine
