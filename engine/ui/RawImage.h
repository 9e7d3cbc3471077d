// An interface picture straight from a texture (render targets, page pictures): the part of the
// texture given by uvRect (fractions of its size) stretched over the rectangle.
#pragma once

#include <memory>

#include "engine/texture/Texture.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {

class RawImage : public MaskableGraphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    const Rect& uvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv);

    // Collapses the anchors and sizes the rectangle to the shown part of the texture, in pixels.
    void SetNativeSize() override;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<MaskableGraphic>(), std::tuple{
                   Field("texture", &RawImage::texture_),
                   Field("uvRect", &RawImage::uvRect_)});
    }

protected:
    void OnPopulateMesh(VertexHelper& mesh) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
