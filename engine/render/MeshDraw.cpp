// The mesh pass of one camera: projection, flat light, culling, the back-to-front sort, the other scene
// things placed among the standing faces, and the batches.
#include "engine/render/MeshDraw.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kAmbient = 0.5f;
constexpr float kDiffuse = 0.6f;
// Faces this close to edge-on are not drawn: they would be slivers at best.
constexpr float kEdgeOn = 1e-4f;
// Screen corners this close (pixels) count as on one line when a face is tested for a rectangle.
constexpr float kAligned = 1e-3f;
// A mesh whose vertices lie within this many world units of one height is flat: ground.
constexpr float kFlat = 1e-3f;

Color Lit(const Color& base, const Color& tint, float shade) {
    auto channel = [shade](float a, float b) { return std::clamp(a * b * shade, 0.0f, 1.0f); };
    return {channel(base.r, tint.r), channel(base.g, tint.g), channel(base.b, tint.b), base.a * tint.a};
}

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

glm::vec3 MeshDraw::ToLight() { return glm::normalize(glm::vec3(-0.35f, 1.0f, -0.55f)); }

float MeshDraw::Shade(const glm::vec3& normal) {
    return std::min(1.0f, kAmbient + kDiffuse * std::max(0.0f, glm::dot(normal, ToLight())));
}

// The camera's orthographic projection as one matrix: what Camera::WorldToScreenPoint computes.
void MeshDraw::Begin(const Camera& camera) {
    const Transform& t = camera.transform();
    const glm::vec2 pixels(camera.pixelSize());
    const float halfHeight = camera.orthographicSize();
    const float halfWidth = halfHeight * camera.aspect();
    glm::mat4 screen(1.0f);
    screen[0][0] = halfWidth != 0.0f ? 0.5f * pixels.x / halfWidth : 0.0f;
    screen[1][1] = halfHeight != 0.0f ? 0.5f * pixels.y / halfHeight : 0.0f;
    screen[3] = glm::vec4(0.5f * pixels.x, 0.5f * pixels.y, 0.0f, 1.0f);
    const glm::mat4 view = glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
    worldToScreen_ = screen * view;
    forward_ = t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    frameSize_ = pixels;
    near_ = camera.nearClipPlane();
    far_ = camera.farClipPlane();
    vertices_.clear();
    primitives_.clear();
    items_.clear();
    trianglesDrawn_ = rectanglesDrawn_ = 0;
}

void MeshDraw::Add(const MeshRenderer& renderer) {
    const Mesh* mesh = renderer.mesh().get();
    if (!mesh) return;
    const glm::mat4 toWorld = renderer.sceneObject()->transform().localToWorldMatrix();
    const glm::mat3 linear(toWorld);
    if (std::fabs(glm::determinant(linear)) < 1e-12f) return;  // scaled flat to nothing
    const glm::mat3 toWorldNormal = glm::transpose(glm::inverse(linear));
    const glm::mat4 toScreen = worldToScreen_ * toWorld;
    projected_.clear();
    heights_.clear();
    float low = INFINITY, high = -INFINITY;
    const glm::vec4 heightRow(toWorld[0][1], toWorld[1][1], toWorld[2][1], toWorld[3][1]);
    for (const glm::vec3& v : mesh->vertices()) {
        projected_.emplace_back(toScreen * glm::vec4(v, 1.0f));
        const float height = glm::dot(heightRow, glm::vec4(v, 1.0f));
        heights_.push_back(height);
        low = std::min(low, height);
        high = std::max(high, height);
    }
    standing_ = !(high - low <= kFlat);
    const SortingKey key = renderer.sortingKey();
    for (uint32_t f = 0; f < mesh->faces().size(); ++f) AddFace(*mesh, f, toWorldNormal, renderer.color(), key);
}

// In front of the camera within its clip planes, and at least partly on the frame.
bool MeshDraw::Visible(const Mesh& mesh, uint32_t face) const {
    const Mesh::Face& f = mesh.faces()[face];
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (uint32_t k = 0; k < f.cornerCount; ++k) {
        const glm::vec3& p = projected_[mesh.corners()[f.firstCorner + k]];
        if (!(p.z >= near_ && p.z <= far_)) return false;
        low = glm::min(low, glm::vec2(p));
        high = glm::max(high, glm::vec2(p));
    }
    return high.x >= 0.0f && high.y >= 0.0f && low.x <= frameSize_.x && low.y <= frameSize_.y;
}

void MeshDraw::AddFace(const Mesh& mesh, uint32_t face, const glm::mat3& toWorldNormal, const Color& tint,
                       SortingKey key) {
    const Mesh::Face& f = mesh.faces()[face];
    if (f.normal == glm::vec3(0.0f)) return;
    const glm::vec3 normal = glm::normalize(toWorldNormal * f.normal);
    if (!(glm::dot(normal, forward_) < -kEdgeOn)) return;  // facing away, or edge-on
    if (!Visible(mesh, face)) return;
    const float shade = Shade(normal);
    shaded_.clear();
    bool oneColor = true;
    for (uint32_t k = 0; k < f.cornerCount; ++k) {
        shaded_.push_back(Lit(mesh.CornerColor(f, f.firstCorner + k), tint, shade));
        oneColor = oneColor && SameColor(shaded_[k], shaded_[0]);
    }
    if (f.cornerCount == 4 && oneColor && AddRectangle(mesh, face, shaded_[0], key)) return;
    // A fan over the polygon, each triangle at its own centre's depth.
    const uint32_t* corners = mesh.corners().data() + f.firstCorner;
    for (uint32_t k = 1; k + 1 < f.cornerCount; ++k) {
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        float depth = 0.0f, groundDepth = INFINITY;
        for (uint32_t c : {0u, k, k + 1}) {
            const glm::vec3& p = projected_[corners[c]];
            vertices_.push_back({glm::vec2(p), shaded_[c], {0.0f, 0.0f}});
            depth += p.z;
            groundDepth = std::min(groundDepth, GroundDepth(p.z, heights_[corners[c]]));
        }
        Push(key, depth / 3.0f, groundDepth, first, 3);
    }
}

// A quad face that lands on the screen as an axis-aligned rectangle, its corners snapped onto the
// rectangle's edges: sent on its own as lower-left, upper-left, upper-right, lower-right.
bool MeshDraw::AddRectangle(const Mesh& mesh, uint32_t face, const Color& color, SortingKey key) {
    const Mesh::Face& f = mesh.faces()[face];
    std::array<glm::vec3, 4> p;
    glm::vec2 low(INFINITY), high(-INFINITY);
    float depth = 0.0f, groundDepth = INFINITY;
    for (uint32_t k = 0; k < 4; ++k) {
        p[k] = projected_[mesh.corners()[f.firstCorner + k]];
        groundDepth = std::min(groundDepth, GroundDepth(p[k].z, heights_[mesh.corners()[f.firstCorner + k]]));
        low = glm::min(low, glm::vec2(p[k]));
        high = glm::max(high, glm::vec2(p[k]));
        depth += p[k].z;
    }
    if (high.x - low.x <= kAligned || high.y - low.y <= kAligned) return false;
    unsigned seen = 0;  // bit per corner of the rectangle: left/right, bottom/top
    for (const glm::vec3& q : p) {
        const bool left = std::fabs(q.x - low.x) <= kAligned, right = std::fabs(q.x - high.x) <= kAligned;
        const bool bottom = std::fabs(q.y - low.y) <= kAligned, top = std::fabs(q.y - high.y) <= kAligned;
        if (left == right || bottom == top) return false;
        seen |= 1u << ((right ? 1 : 0) + (top ? 2 : 0));
    }
    if (seen != 0xFu) return false;
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    vertices_.push_back({low, color, {0.0f, 0.0f}});
    vertices_.push_back({{low.x, high.y}, color, {0.0f, 1.0f}});
    vertices_.push_back({high, color, {1.0f, 1.0f}});
    vertices_.push_back({{high.x, low.y}, color, {1.0f, 0.0f}});
    Push(key, depth / 4.0f, groundDepth, first, 4);
    return true;
}

// Dropping a point to the ground moves it along the camera's forward by its height times forward.y.
float MeshDraw::GroundDepth(float depth, float height) const { return depth - forward_.y * height; }

void MeshDraw::Push(SortingKey key, float depth, float groundDepth, uint32_t firstVertex, uint32_t cornerCount) {
    primitives_.push_back({standing_, key, depth, groundDepth, static_cast<uint32_t>(primitives_.size()), firstVertex,
                           cornerCount});
}

void MeshDraw::AddItem(float depth, uint32_t tag) { items_.push_back({depth, tag, 0}); }

float MeshDraw::DepthOf(const glm::vec3& world) const { return (worldToScreen_ * glm::vec4(world, 1.0f)).z; }

void MeshDraw::End(Renderer& renderer, ItemSink* sink) {
    // The ground first; then lower bands first; inside a band the farthest first; equal depths in the
    // order they were added.
    std::sort(primitives_.begin(), primitives_.end(), [](const Primitive& a, const Primitive& b) {
        if (a.standing != b.standing) return b.standing;
        if (a.key != b.key) return a.key < b.key;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    const auto firstStanding = std::find_if(primitives_.begin(), primitives_.end(),
                                            [](const Primitive& p) { return p.standing; }) - primitives_.begin();
    PlaceItems(static_cast<size_t>(firstStanding));
    size_t nextItem = 0;
    for (uint32_t i = 0; i < primitives_.size(); ++i) {
        DrawItemsBefore(i, nextItem, renderer, sink);
        const Primitive& p = primitives_[i];
        const RenderVertex* corners = vertices_.data() + p.firstVertex;
        if (p.cornerCount == 3) {
            const uint32_t at = static_cast<uint32_t>(batch_.size());
            batch_.insert(batch_.end(), corners, corners + 3);
            batchIndices_.insert(batchIndices_.end(), {at, at + 1, at + 2});
            ++trianglesDrawn_;
            continue;
        }
        Flush(renderer);
        renderer.DrawQuad({corners[0], corners[1], corners[2], corners[3]}, nullptr, nullptr);
        trianglesDrawn_ += 2;
        ++rectanglesDrawn_;
    }
    DrawItemsBefore(static_cast<uint32_t>(primitives_.size()), nextItem, renderer, sink);
    Flush(renderer);
}

// Each item's slot: the first standing face, in draw order, that stands in front of it (none: after the
// last face). A face's place is its nearest corner on the ground (a wall's foot, a roof's front edge),
// so what stands on the ground under a roof is hidden by it, as the camera looking down sees it.
// Walked from the farthest item, whose slot comes first, so one pass places them all.
void MeshDraw::PlaceItems(size_t firstStanding) {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.tag < b.tag;
    });
    size_t face = firstStanding;
    for (Item& item : items_) {
        while (face < primitives_.size() && !(primitives_[face].groundDepth < item.depth)) ++face;
        item.slot = static_cast<uint32_t>(face);
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.tag < b.tag;
    });
}

void MeshDraw::DrawItemsBefore(uint32_t slot, size_t& next, Renderer& renderer, ItemSink* sink) {
    if (next >= items_.size() || items_[next].slot != slot) return;
    Flush(renderer);
    for (; next < items_.size() && items_[next].slot == slot; ++next)
        if (sink) sink->DrawItem(items_[next].tag);
}

void MeshDraw::Flush(Renderer& renderer) {
    if (!batchIndices_.empty()) renderer.DrawTriangles(batch_, batchIndices_, nullptr, nullptr);
    batch_.clear();
    batchIndices_.clear();
}

}  // namespace engine
