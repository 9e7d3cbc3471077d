// Draws a particle system's living particles through a Renderer, all of one system in one call: each a
// quad of its sprite (a placeholder colour of the name when the picture has no pixels), sized and
// coloured by its age, turned by its rotation. In the scene a particle faces the camera at its
// projected place (sizes in world units); under a canvas it lies in its object's rectangle space.
// Keeps its buffers between frames, so a steady frame allocates nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class ParticleSystem;
struct Particle;

class ParticleDraw {
public:
    explicit ParticleDraw(Renderer& renderer) : renderer_(renderer) {}

    void DrawScene(const ParticleSystem& system, const Camera& camera);
    // `toWorld` is the system's local-to-world matrix, `camera` its canvas's (null: screen space).
    void DrawInterface(const ParticleSystem& system, const glm::mat4& toWorld, const Camera* camera,
                       const Rect* clip);

private:
    struct Look {
        const Texture* texture = nullptr;
        glm::vec2 uvLow{0.0f}, uvHigh{1.0f};
        float aspect = 1.0f;  // width over height
        Color tint = Color::White();
    };
    Look LookOf(const ParticleSystem& system) const;
    // The particle's colour and half extents (x across, y up) at its age.
    void Shape(const ParticleSystem& system, const Look& look, const Particle& p, Color& color,
               glm::vec2& half) const;
    void PushQuad(const std::array<glm::vec2, 4>& corners, const Color& color, const Look& look);
    void Flush(const Look& look, const Rect* clip);

    Renderer& renderer_;
    std::vector<RenderVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
