// Draws the engine's frame through a Renderer: first the 3D school through each orthographic camera
// (mesh renderers depth-sorted together by MeshDraw, flat ones as the ground first; among the standing
// faces, at their anchors' depths, sprite renderers as their sprite's quad, skeletal figures with data
// through SkeletonDraw, particle systems' particles through ParticleDraw, and every other drawn scene
// thing as a coloured placeholder quad at its projected place; each after its object's pre-draw hooks),
// then every canvas in sorting order with its graphics (and particle systems) in hierarchy order. A
// picture that has no pixels draws as a coloured placeholder carrying its sprite's name.
// Reuses its buffers, so an unchanged frame allocates nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/ParticleDraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonDraw.h"

namespace engine {

class Camera;
class Canvas;
class Engine;
class Graphic;
class RendererComponent;
class SceneObject;
class SpriteRenderer;
class Text;
class Texture;

class FrameRenderer : private MeshDraw::ItemSink {
public:
    explicit FrameRenderer(Renderer& renderer);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Draws at the end of every frame of `engine` (its Render phase) from now until destroyed.
    void AttachTo(Engine& engine);
    // One frame at the screen's size.
    void DrawFrame();

    const Color& clearColor() const { return clearColor_; }
    void SetClearColor(const Color& color) { clearColor_ = color; }
    int64_t framesDrawn() const { return framesDrawn_; }

    // The colour a placeholder of that name is drawn in: stable per name, mid-bright, opaque.
    static Color PlaceholderColor(std::string_view name);

private:
    struct CameraItem {
        const Camera* camera;
        int64_t order;
    };
    // The renderer is resolved through its id before use: a will-render hook may destroy another one.
    struct SceneItem {
        const RendererComponent* renderer;
        int64_t order;
        InstanceId id;
    };

    void DrawScene();
    void DrawIntoTarget(const Camera& camera);
    void DrawSceneThrough(const Camera& camera);
    void CollectCameras(const SceneObject& obj);
    void CollectSceneItems(const SceneObject& obj, const Camera& camera);
    void RunWillRenderHooks(SceneObject& obj);
    void DrawItem(uint32_t tag) override;
    void DrawSceneItem(const RendererComponent& item, const Camera& camera);
    void DrawSpriteRenderer(const SpriteRenderer& item, const Camera& camera);
    void DrawCanvas(const Canvas& root);
    void DrawTree(const SceneObject& obj, const Canvas& root, const Camera* camera);
    void DrawGraphic(const Graphic& graphic, const Canvas& root, const Camera* camera);
    void DrawMesh(const Graphic& graphic, const glm::mat4& toWorld, const Camera* camera, const Texture* texture,
                  const Color* placeholder, const Rect* clip);
    void DrawTextRuns(const Text& text, const glm::mat4& toWorld, const Camera* camera, const Rect* clip);
    void DrawLabel(std::string_view label, const Graphic& graphic, const glm::mat4& toWorld, const Camera* camera,
                   const Rect* clip);
    void DrawLabelBetween(std::string_view label, glm::vec2 low, glm::vec2 high, float alpha, const Rect* clip);
    bool ClipOf(const Graphic& graphic, const Canvas& root, const Camera* camera, Rect& out) const;
    glm::vec2 ToScreen(const glm::mat4& toWorld, glm::vec2 local, const Camera* camera) const;

    Renderer& renderer_;
    SkeletonDraw skeletons_;
    ParticleDraw particles_;
    Engine* engine_ = nullptr;
    int hookId_ = 0;
    Color clearColor_{0.18f, 0.2f, 0.24f, 1.0f};
    int64_t framesDrawn_ = 0;
    std::vector<CameraItem> cameras_;
    std::vector<Canvas*> canvases_;
    std::vector<SceneItem> sceneItems_;
    std::vector<RenderVertex> vertices_;
    MeshDraw meshDraw_;
    const Camera* camera_ = nullptr;  // of the scene pass being drawn
};

}  // namespace engine
