// Skeletal figures into quads: pose, slot pictures, flip, then the figure's placement on the screen.
#include "engine/render/SkeletonDraw.h"

#include <array>
#include <cmath>

#include "engine/anim/SkeletonFigure.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// Figure units are pictures at this many pixels per unit, as the figures' art is authored.
constexpr float kPicturePixelsPerUnit = 100.0f;
}  // namespace

// A billboard point is only scaled and offset, so the object's rotation never reaches it.
// Otherwise the point is taken at z = 0 through the full matrix, then projected by the camera;
// without one, the world x and y already are pixels.
glm::vec2 SkeletonDraw::Placement::ToScreen(glm::vec2 p) const {
    if (billboard) return origin + p * unit;
    const glm::vec3 world(toWorld * glm::vec4(p, 0.0f, 1.0f));
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

void SkeletonDraw::DrawScene(const SkeletonFigure& figure, const Camera& camera) {
    // DrawSlots dereferences the data, so a figure without any must stop here.
    if (!figure.data()) return;
    const Transform& t = figure.sceneObject()->transform();
    const glm::vec3 at = camera.WorldToScreenPoint(t.position());
    // The depth test uses the object's position alone: the figure is dropped or drawn as a whole.
    if (at.z < camera.nearClipPlane() || at.z > camera.farClipPlane()) return;
    // The orthographic size is half the view's height: 1920 pixels at size 5 give 1920 / 10 = 192
    // pixels per world unit.
    const float pixelsPerUnit = static_cast<float>(camera.pixelSize().y) / (2.0f * camera.orthographicSize());
    Placement place;
    place.billboard = true;
    place.origin = glm::vec2(at);
    place.unit = glm::vec2(t.lossyScale()) * pixelsPerUnit;
    DrawSlots(figure, place, 1.0f, nullptr);
}

void SkeletonDraw::DrawInterface(const UISkeletonFigure& figure, const glm::mat4& toWorld, const Camera* camera,
                                 float alpha, const Rect* clip) {
    if (!figure.data()) return;
    Placement place;
    place.toWorld = toWorld;
    place.camera = camera;
    DrawSlots(figure, place, alpha, clip);
}

void SkeletonDraw::DrawSlots(const SkeletonPlayback& figure, const Placement& place, float alpha, const Rect* clip) {
    const SkeletonPose& pose = figure.CurrentPose();
    const auto& sprites = figure.slotSprites();
    const auto& slots = figure.data()->slots();
    // Applied after the pose, so the whole figure mirrors about its origin rather than each
    // picture about its own pivot.
    const glm::vec2 flip(figure.flipX() ? -1.0f : 1.0f, figure.flipY() ? -1.0f : 1.0f);
    for (size_t i = 0; i < slots.size() && i < sprites.size(); ++i) {
        const Sprite* sprite = sprites[i].get();
        if (!sprite) continue;
        const Texture* texture = sprite->texture().get();
        const bool painted = texture && texture->hasPixels() && texture->width() > 0 && texture->height() > 0;
        // A placeholder's colour replaces the slot's tint, but still fades with `alpha`.
        Color color = painted ? slots[i].color : FrameRenderer::PlaceholderColor(sprite->name());
        color.a *= alpha;
        const glm::vec2 size = sprite->size() / kPicturePixelsPerUnit;
        // The pivot lands on the slot's origin: 200 x 100 pixels with pivot (0.5, 0) spans (-1, 0)
        // to (1, 1).
        const glm::vec2 low = -sprite->pivot() * size, high = low + size;
        const Rect uvRect = painted ? sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
        const glm::vec2 uvLow = uvRect.min(), uvHigh = uvRect.max();
        const std::array<glm::vec2, 4> corners = {low, glm::vec2(low.x, high.y), high, glm::vec2(high.x, low.y)};
        // Must keep the order of `corners`, as the two are paired by index.
        const std::array<glm::vec2, 4> uv = {uvLow, glm::vec2(uvLow.x, uvHigh.y), uvHigh, glm::vec2(uvHigh.x, uvLow.y)};
        std::array<RenderVertex, 4> quad;
        for (size_t c = 0; c < 4; ++c) {
            // The third component of 1 lets the slot's matrix translate as well as rotate and
            // scale.
            const glm::vec3 p = pose.slots()[i] * glm::vec3(corners[c], 1.0f);
            quad[c] = {place.ToScreen(glm::vec2(p) * flip), color, uv[c]};
        }
        renderer_.DrawQuad(quad, painted ? texture : nullptr, clip);
    }
}

}  // namespace engine
