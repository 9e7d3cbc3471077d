// The gradient's mesh edit and the mirrored picture's native size.
#include "framework/ui/UIGradient.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {

// Each mesh rebuild runs a fixed sequence: when mirroring, the vertices are squeezed into the low
// half, then bounds are measured, colours are spread over those bounds, and two corners are
// reflected to add the other half. Because colouring sees only the half picture, a mirrored
// graphic has StartColor at both outer edges and EndColor on the centre line. The bounds and the
// last factor stay in members for the getters; native sizing is a separate call.
uint8_t ToByte(float c) {
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// Blends per 8-bit channel (truncating), as the colours are stored in the templates.
float LerpChannel(float from, float to, float t) {
    const int a = ToByte(from), b = ToByte(to);
    // White to black at t = 0.5 gives 255 - 127.5 = 127.5, cut to 127 and returned as about 0.498.
    // The narrowing cast relies on t already lying in 0..1.
    return static_cast<float>(static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t)) /
           255.0f;
}

engine::Color Lerp32(const engine::Color& from, const engine::Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {LerpChannel(from.r, to.r, t), LerpChannel(from.g, to.g, t), LerpChannel(from.b, to.b, t),
            LerpChannel(from.a, to.a, t)};
}

}  // namespace

void UIGradient::ModifyMesh(engine::VertexHelper& mesh) {
    const engine::Graphic* g = graphic();
    if (!IsActive() || mesh.currentVertCount() == 0 || !g) return;
    const engine::Rect r = g->GetPixelAdjustedRect();
    if (MirrorEffect) Squeeze(mesh, r);
    MeasureBounds(mesh);
    Colour(mesh);
    if (MirrorEffect) Mirror(mesh, r.center());
}

void UIGradient::Squeeze(engine::VertexHelper& mesh, const engine::Rect& r) const {
    for (engine::UIVertex& v : mesh.vertices()) {
        if (Horizontal) {
            // With xMin = -50 and a width of 100, x = 50 moves to 0 and x = -50 stays put.
            v.position.x = (r.xMin() + v.position.x) * 0.5f;
        } else {
            v.position.y = (r.yMin() + v.position.y) * 0.5f;
        }
    }
}

void UIGradient::MeasureBounds(const engine::VertexHelper& mesh) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first vertex set all four bounds; ModifyMesh has already turned
    // away an empty mesh, so they never remain as results.
    mBottomX = mBottomY = kInf;
    mTopX = mTopY = -kInf;
    for (const engine::UIVertex& v : mesh.vertices()) {
        mBottomX = std::min(mBottomX, v.position.x);
        mTopX = std::max(mTopX, v.position.x);
        mBottomY = std::min(mBottomY, v.position.y);
        mTopY = std::max(mTopY, v.position.y);
    }
}

void UIGradient::Colour(engine::VertexHelper& mesh) {
    const float low = Horizontal ? mBottomX : mBottomY;
    const float span = (Horizontal ? mTopX : mTopY) - low;
    for (engine::UIVertex& v : mesh.vertices()) {
        const float at = Horizontal ? v.position.x : v.position.y;
        mColorLerpT = span > 0.0f ? (at - low) / span : 0.0f;
        // Replaces the vertex's own colour, alpha included, instead of tinting it.
        v.color = Lerp32(StartColor, EndColor, mColorLerpT);
    }
}

void UIGradient::Mirror(engine::VertexHelper& mesh, glm::vec2 centre) const {
    if (mesh.currentVertCount() < 4) return;
    const uint32_t first = static_cast<uint32_t>(mesh.currentVertCount());
    // Whole-vertex copies, so the colour just set goes along and only the position is reflected.
    // The other two corners lie on the centre line and serve both halves, which is why two new
    // vertices are enough.
    engine::UIVertex a = mesh.vertex(0);
    engine::UIVertex b = mesh.vertex(Horizontal ? 1 : 3);
    if (Horizontal) {
        a.position.x = 2.0f * centre.x - a.position.x;
        b.position.x = 2.0f * centre.x - b.position.x;
    } else {
        a.position.y = 2.0f * centre.y - a.position.y;
        b.position.y = 2.0f * centre.y - b.position.y;
    }
    mesh.AddVert(a);
    mesh.AddVert(b);
    if (Horizontal) {
        mesh.AddTriangle(2, first, 3);
        mesh.AddTriangle(2, first + 1, first);
    } else {
        mesh.AddTriangle(2, 1, first);
        mesh.AddTriangle(2, first, first + 1);
    }
}

void UIGradient::SetNativeSize() {
    auto* image = dynamic_cast<engine::Image*>(graphic());
    engine::RectTransform* rt = CachedRect();
    if (!image || !image->sprite() || !rt) return;
    const float w = image->sprite()->rect().width / image->pixelsPerUnit();
    const float h = image->sprite()->rect().height / image->pixelsPerUnit();
    // With equal anchors the size delta is the size itself; with anchors apart it would be added
    // to their spread.
    rt->SetAnchorMax(rt->anchorMin());
    if (MirrorEffect) rt->SetSizeDelta(Horizontal ? glm::vec2(2.0f * w, h) : glm::vec2(w, 2.0f * h));
    image->SetVerticesDirty();
}
