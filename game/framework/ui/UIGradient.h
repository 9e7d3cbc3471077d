// Recolours a graphic's mesh with a two-colour gradient along x or y and, with MirrorEffect, draws a
// symmetric picture from a sprite that holds only its left (or bottom) half: the mesh is squeezed into
// that half of the rectangle and mirrored into the other. The mirror expects the plain four-corner quad.
#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UiCodecs.h"

class UIGradient : public engine::BaseMeshEffect {
public:
    static constexpr int32_t AxisX = 0;
    static constexpr int32_t AxisY = 1;

    // Gradient and mirror along x; otherwise along y.
    bool Horizontal = false;
    bool MirrorEffect = false;
    // At the low edge (left or bottom) and the high edge (right or top); blended per 8-bit channel.
    engine::Color StartColor = engine::Color::White();
    engine::Color EndColor = engine::Color::Black();

    engine::RectTransform* CachedRect() const {
        return sceneObject() ? sceneObject()->rectTransform() : nullptr;
    }

    // Squeeze, colour and mirror, at every rebuild of the graphic's mesh. A mesh that is flat along the
    // gradient (one x, or one y) takes the start colour everywhere rather than dividing by zero.
    void ModifyMesh(engine::VertexHelper& mesh) override;

    // The native size of the mirrored picture: twice the sprite along the mirror axis. Without
    // MirrorEffect it collapses the anchors and asks for a rebuild but sets no size, as images that
    // carry such a gradient have always done. Nothing when the graphic is no image or shows no sprite.
    void SetNativeSize();

    // The last rebuild's bounds and the factor of the last vertex coloured.
    float colorLerpT() const { return mColorLerpT; }
    float topX() const { return mTopX; }
    float topY() const { return mTopY; }
    float bottomX() const { return mBottomX; }
    float bottomY() const { return mBottomY; }

    ENGINE_FIELDS_INSIDE(UIGradient, Horizontal, MirrorEffect, StartColor, EndColor)

private:
    void Squeeze(engine::VertexHelper& mesh, const engine::Rect& r) const;
    void MeasureBounds(const engine::VertexHelper& mesh);
    void Colour(engine::VertexHelper& mesh);
    void Mirror(engine::VertexHelper& mesh, glm::vec2 centre) const;

    float mColorLerpT = 0.0f;
    float mTopX = 0.0f;
    float mTopY = 0.0f;
    float mBottomX = 0.0f;
    float mBottomY = 0.0f;
};
