// Draws the meshes one camera sees: every face projected through the camera, lit flat by one light,
// and all triangles of all meshes drawn back to front (within each sorting band, lowest band first).
// Flat meshes (all vertices at one height) are the ground and go first; the faces of standing meshes
// are interleaved with the other scene things (sprites, figures), compared where they stand on the ground,
// so a figure behind a wall is hidden by it and one in front draws over it.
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

    // Draws the things added with AddItem when their turn among the faces comes.
    class ItemSink {
    public:
        virtual void DrawItem(uint32_t tag) = 0;

    protected:
        ~ItemSink() = default;
    };

    // One camera's pass: Begin, Add each mesh renderer it sees and AddItem each other scene thing, End
    // to draw them.
    void Begin(const Camera& camera);
    void Add(const MeshRenderer& renderer);
    // A thing drawn at one depth (DepthOf its anchor): after the ground and the standing faces behind
    // it, before those in front. A face's place is where it stands on the ground, its nearest corner
    // dropped to height 0: so a wall's upper rows stay behind a figure standing in front of its foot,
    // and a thing floating above the ground (a coin) shows over an awning it floats in front of.
    // Things between the same two faces come in the order they were added.
    void AddItem(float depth, uint32_t tag);
    void End(Renderer& renderer, ItemSink* sink = nullptr);
    // The camera depth of a world point.
    float DepthOf(const glm::vec3& world) const;

    // Of the last pass: triangles drawn (a quad counts two) and faces sent as rectangles.
    size_t trianglesDrawn() const { return trianglesDrawn_; }
    size_t rectanglesDrawn() const { return rectanglesDrawn_; }

private:
    // A triangle (3 corners) or a screen rectangle (4) in vertices_, at its centre's depth.
    struct Primitive {
        bool standing;  // the ground (flat meshes) draws first
        SortingKey key;
        float depth;
        float groundDepth;  // of its nearest corner dropped to the ground: where it stands, for items
        uint32_t sequence;  // order of adding: equal depths keep it
        uint32_t firstVertex;
        uint32_t cornerCount;
    };
    struct Item {
        float depth;
        uint32_t tag;
        uint32_t slot;  // the index of the first primitive drawn after it
    };

    void AddFace(const Mesh& mesh, uint32_t face, const glm::mat3& toWorldNormal, const Color& tint, SortingKey key);
    bool Visible(const Mesh& mesh, uint32_t face) const;
    bool AddRectangle(const Mesh& mesh, uint32_t face, const Color& color, SortingKey key);
    float GroundDepth(float depth, float height) const;
    void Push(SortingKey key, float depth, float groundDepth, uint32_t firstVertex, uint32_t cornerCount);
    void PlaceItems(size_t firstStanding);
    void Flush(Renderer& renderer);
    void DrawItemsBefore(uint32_t slot, size_t& next, Renderer& renderer, ItemSink* sink);

    glm::mat4 worldToScreen_{1.0f};
    glm::vec3 forward_{0.0f, 0.0f, 1.0f};
    glm::vec2 frameSize_{0.0f};
    float near_ = 0.0f;
    float far_ = 0.0f;
    bool standing_ = true;  // of the mesh being added
    std::vector<glm::vec3> projected_;  // the current mesh's vertices: screen x, y and depth
    std::vector<float> heights_;        // and their world heights
    std::vector<Color> shaded_;         // the current face's corner colours
    std::vector<RenderVertex> vertices_;
    std::vector<Primitive> primitives_;
    std::vector<Item> items_;
    std::vector<RenderVertex> batch_;
    std::vector<uint32_t> batchIndices_;
    size_t trianglesDrawn_ = 0;
    size_t rectanglesDrawn_ = 0;
};

}  // namespace engine
