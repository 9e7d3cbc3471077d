// Image settings and mesh.
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/ImageMesh.h"

namespace engine {

namespace {

// Turns the picture's settings into mesh geometry: setters store a value and mark the mesh dirty,
// and the next rebuild calls OnPopulateMesh. That method settles the drawing rectangle first,
// pairs it with the sprite's texture coordinates through AreaOf, then hands both to the builder
// for the current type. Without a sprite the area keeps its default 0 to 1 coordinates.
image_mesh::Area AreaOf(const Sprite* sprite, const Rect& rect) {
    image_mesh::Area area{rect};
    if (!sprite) return area;
    const Rect uv = sprite->uvRect();
    area.uvMin = uv.min();
    area.uvMax = uv.max();
    return area;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

// The number is stored unchecked, since its meaning depends on the fill method: radial fills clamp
// it to 0..3, straight fills treat only 1 as the far edge.
void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a full image causes no rebuild.
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool on) {
    fillClockwise_ = on;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    // The anchors must meet first, so that the size delta is the whole size and not an addition to
    // a stretched one.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_->size() / pixelsPerUnit());
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& mesh) const {
    Rect rect = GetPixelAdjustedRect();
    const bool keepAspect = preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled);
    // The height test guards the division. A 200 by 100 sprite in a 100 by 100 rectangle has
    // aspect 2 and is drawn 100 by 50, placed by the pivot.
    if (keepAspect && sprite_->size().y > 0.0f) {
        const RectTransform* rt = rectTransform();
        rect = image_mesh::PreserveAspect(rect, sprite_->size().x / sprite_->size().y,
                                          rt ? rt->pivot() : glm::vec2(0.5f));
    }
    const image_mesh::Area area = AreaOf(sprite_.get(), rect);
    switch (type_) {
        case Type::Sliced: {
            const glm::vec4 border = sprite_ ? spriteBorder() : glm::vec4(0.0f);
            const glm::vec2 tex = sprite_ && sprite_->texture() ? glm::vec2(sprite_->texture()->size()) : glm::vec2(1.0f);
            // Texture coordinates span the whole texture, so the border is divided by the
            // texture's size, not the sprite's: 16 pixels of 256 give 0.0625.
            const glm::vec4 uvBorder = border / glm::vec4(tex.x, tex.y, tex.x, tex.y);
            image_mesh::AddSliced(area, border / pixelsPerUnit(), uvBorder, color(), mesh);
            break;
        }
        case Type::Filled:
            // The cast relies on both enums keeping the same numbers.
            image_mesh::AddFilled(area, static_cast<image_mesh::Fill>(fillMethod_), fillOrigin_, fillAmount_,
                                  fillClockwise_, color(), mesh);
            break;
        case Type::Simple:
        default:  // a type this engine does not draw (tiled) shows the plain picture
            image_mesh::AddSimple(area, color(), mesh);
            break;
    }
}

}  // namespace engine
