// Raw image settings and mesh.
#include "engine/ui/RawImage.h"

#include "engine/ui/ImageMesh.h"

namespace engine {

// Holds the texture and the part of it to show, marks the graphic dirty when either is set, and
// builds the mesh from both.
void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // With both anchors at one point the size delta is the full size: a 256x128 texture with a uv
    // size of 0.5x1 gives 128x128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(glm::vec2(texture_->size()) * uvRect_.size());
    SetAllDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) const {
    image_mesh::AddSimple({GetPixelAdjustedRect(), uvRect_.min(), uvRect_.max()}, color(), mesh);
}

}  // namespace engine
