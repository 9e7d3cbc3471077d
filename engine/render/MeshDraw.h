// Draws the meshes one camera sees: every face projected through the camera, lit flat by one light,
// and all triangles of all meshes drawn back to front (within each sorting band, lowest band first).
// Faces that land on the screen as axis-aligned rectangles of one colour are sent as quads of their own,
// which renderers fill as rectangles; the other triangles go in batches. Buffers are kept between
// frames, so an unchanged frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/SortingKey.h"

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;

class MeshDraw {
public:
    // Where the light comes from (towards it, world space): above, a little left and in front.
    static glm::vec3 ToLight();
    // The brightness of a face with world normal `normal` (unit), from the ambient floor up to 1.
    static float Shade(const glm::vec3& normal);

    // One camera's pass: Begin, Add each mesh renderer it sees, End to draw them.
    void Begin(const Camera& camera);
    void Add(const MeshRenderer& renderer);
    void End(Renderer& renderer);

    // Of the last pass: triangles drawn (a quad counts two) and faces sent as rectangles.
    size_t trianglesDrawn() const { return trianglesDrawn_; }
    size_t rectanglesDrawn() const { return rectanglesDrawn_; }

private:
    // A triangle (3 corners) or a screen rectangle (4) in vertices_, at its centre's depth.
    struct Primitive {
        SortingKey key;
        float depth;
        uint32_t sequence;  // order of adding: equal depths keep it
        uint32_t firstVertex;
        uint32_t cornerCount;
    };

    void AddFace(const Mesh& mesh, uint32_t face, const glm::mat3& toWorldNormal, const Color& tint, SortingKey key);
    bool Visible(const Mesh& mesh, uint32_t face) const;
    bool AddRectangle(const Mesh& mesh, uint32_t face, const Color& color, SortingKey key);
    void Push(SortingKey key, float depth, uint32_t firstVertex, uint32_t cornerCount);
    void Flush(Renderer& renderer);

    glm::mat4 worldToScreen_{1.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    glm::vec2 frameSize_{0.0f};
    float near_ = 0.0f;
    float far_ = 0.0f;
    std::vector<glm::vec3> projected_;  // the current mesh's vertices: screen x, y and depth
    std::vector<Color> shaded_;         // the current face's corner colours
    std::vector<RenderVertex> vertices_;
    std::vector<Primitive> primitives_;
    std::vector<RenderVertex> batch_;
    std::vector<uint32_t> batchIndices_;
    size_t trianglesDrawn_ = 0;
    size_t rectanglesDrawn_ = 0;
};

}  // namespace engine
