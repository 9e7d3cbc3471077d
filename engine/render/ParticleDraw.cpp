// Particles into quads: the sprite's look, the age's size and colour, then the placement on the screen.
#include "engine/render/ParticleDraw.h"

#include <array>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/texture/Sprite.h"
#include "engine/texture/Texture.h"

namespace engine {

namespace {
// Corners of a unit quad turned by `degrees`: lower-left, upper-left, upper-right, lower-right.
std::array<glm::vec2, 4> Turned(glm::vec2 half, float degrees) {
    // x and y become the turned half edges. Half (2, 1) at 90 degrees gives x = (0, 2) and y =
    // (-1, 0), so the lower-left corner -x - y lands at (1, -2).
    const float r = glm::radians(degrees), c = std::cos(r), s = std::sin(r);
    const glm::vec2 x(c * half.x, s * half.x), y(-s * half.y, c * half.y);
    return {-x - y, -x + y, x + y, x - y};
}
}  // namespace

ParticleDraw::Look ParticleDraw::LookOf(const ParticleSystem& system) const {
    Look look;
    look.tint = system.main().startColor;
    const Sprite* sprite = system.sprite();
    if (!sprite) return look;
    const Texture* texture = sprite->texture().get();
    const glm::vec2 size = sprite->size();
    // A sprite with an empty side keeps aspect 1, which also avoids dividing by zero.
    if (size.x > 0.0f && size.y > 0.0f) look.aspect = size.x / size.y;
    if (texture && texture->hasPixels() && texture->width() > 0 && texture->height() > 0) {
        look.texture = texture;
        look.uvLow = sprite->uvRect().min();
        look.uvHigh = sprite->uvRect().max();
    } else {
        look.tint = look.tint * FrameRenderer::PlaceholderColor(sprite->name());  // an opaque colour
    }
    return look;
}

void ParticleDraw::Shape(const ParticleSystem& system, const Look& look, const Particle& p, Color& color,
                         glm::vec2& half) const {
    // Age 0.5 of lifetime 2 gives 0.25; a lifetime of zero or less counts as fully aged, and a
    // particle past its end stays at 1.
    const float t = p.lifetime > 0.0f ? std::min(1.0f, p.age / p.lifetime) : 1.0f;
    const Color over = system.colorOverLifetime().Evaluate(t);
    color = look.tint * over;
    // A negative curve value gives its magnitude, so it cannot mirror the quad.
    const float size = p.size * std::fabs(system.sizeOverLifetime().Evaluate(t));
    // The size is the height and the width follows the aspect: size 2 at aspect 1.5 gives half
    // extents (1.5, 1).
    half = glm::vec2(size * look.aspect, size) * 0.5f;
}

void ParticleDraw::DrawScene(const ParticleSystem& system, const Camera& camera) {
    if (system.particles().empty()) return;
    const Look look = LookOf(system);
    const Transform& t = system.sceneObject()->transform();
    const glm::mat4 toWorld = system.worldSpace() ? glm::mat4(1.0f) : t.localToWorldMatrix();
    // The x scale alone sizes the particles, so an uneven scale moves their places but does not
    // stretch the quads.
    const float scale = system.worldSpace() ? 1.0f : std::fabs(t.lossyScale().x);
    // The orthographic size is half the view's height in world units: 1080 pixels at size 5 give
    // 108 pixels a unit.
    const float pixelsPerUnit = static_cast<float>(camera.pixelSize().y) / (2.0f * camera.orthographicSize());
    for (const Particle& p : system.particles()) {
        const glm::vec3 at = camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(p.position, 1.0f)));
        if (at.z < camera.nearClipPlane() || at.z > camera.farClipPlane()) continue;
        Color color;
        glm::vec2 half;
        Shape(system, look, p, color, half);
        std::array<glm::vec2, 4> corners = Turned(half * scale * pixelsPerUnit, p.rotation);
        // The corners are already in pixels, so adding them after the projection keeps the quad
        // facing the camera.
        for (glm::vec2& c : corners) c += glm::vec2(at);
        PushQuad(corners, color, look);
    }
    Flush(look, nullptr);
}

void ParticleDraw::DrawInterface(const ParticleSystem& system, const glm::mat4& toWorld, const Camera* camera,
                                 const Rect* clip) {
    if (system.particles().empty()) return;
    const Look look = LookOf(system);
    const glm::mat4 place = system.worldSpace() ? glm::mat4(1.0f) : toWorld;
    for (const Particle& p : system.particles()) {
        Color color;
        glm::vec2 half;
        Shape(system, look, p, color, half);
        std::array<glm::vec2, 4> corners = Turned(half, p.rotation);
        for (glm::vec2& c : corners) {
            // Here the corner is offset before the matrix is applied, so the object's turn and
            // scale shape the quad too, unlike in DrawScene.
            const glm::vec3 world(place * glm::vec4(glm::vec2(p.position) + c, p.position.z, 1.0f));
            c = camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
        }
        PushQuad(corners, color, look);
    }
    Flush(look, clip);
}

void ParticleDraw::PushQuad(const std::array<glm::vec2, 4>& corners, const Color& color, const Look& look) {
    // Written as a negation so that a NaN alpha is dropped along with zero and negative ones.
    if (!(color.a > 0.0f)) return;
    // Taken before the push: with four vertices stored, the new quad's indices are 4, 5, 6 and 4,
    // 6, 7.
    const uint32_t at = static_cast<uint32_t>(vertices_.size());
    // Same corner order as Turned; a different one would flip or twist the picture.
    const glm::vec2 uv[4] = {look.uvLow, {look.uvLow.x, look.uvHigh.y}, look.uvHigh, {look.uvHigh.x, look.uvLow.y}};
    for (size_t i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uv[i]});
    indices_.insert(indices_.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
}

void ParticleDraw::Flush(const Look& look, const Rect* clip) {
    if (!indices_.empty()) renderer_.DrawTriangles(vertices_, indices_, look.texture, clip);
    // Indices count from the start of vertices_, so both buffers must be emptied together before
    // the next system.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
