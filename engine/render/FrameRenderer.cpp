// The frame walk: cameras and scene things, then canvases and their graphics, into Renderer calls.
#include "engine/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonFigure.h"
#include "engine/anim/UISkeletonFigure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TreeWalk.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/IWillRenderObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/texture/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Placeholder quads of scene things: one world unit of their scale, at least this many pixels.
constexpr float kMinScenePlaceholderPixels = 8.0f;
// Placeholder labels: a share of the rectangle's height, within these pixel sizes.
constexpr float kLabelShare = 0.3f;
// For example, a 50-pixel rectangle gets a 15-pixel label, one of 20 pixels is raised from 6 to
// 10, and one of 200 is held at 24 instead of 60.
constexpr int kLabelMinPixels = 10;
constexpr int kLabelMaxPixels = 24;

}  // namespace

FrameRenderer::FrameRenderer(Renderer& renderer) : renderer_(renderer), skeletons_(renderer), particles_(renderer) {}

FrameRenderer::~FrameRenderer() {
    // The hook captures `this`, so it must not outlive the renderer. The engine may be gone first,
    // so the stored pointer is used only while it is still the current instance.
    if (engine_ && Engine::HasInstance() && &Engine::Instance() == engine_) engine_->RemovePhaseHook(hookId_);
}

void FrameRenderer::AttachTo(Engine& engine) {
    // Attaching again moves the hook. Left in place, the old one would go on calling DrawFrame,
    // twice a frame if the engine is the same.
    if (engine_ && Engine::HasInstance() && &Engine::Instance() == engine_) engine_->RemovePhaseHook(hookId_);
    engine_ = &engine;
    hookId_ = engine.AddPhaseHook(Engine::Phase::Render, [this] { DrawFrame(); });
}

Color FrameRenderer::PlaceholderColor(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    // A hue from the hash at fixed saturation and value, so labels stay readable on every placeholder.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    // Worked through for a hash remainder of 90: hue is 1.5, x is 0.5, mid is 0.55 and the sector
    // is 1, giving (0.55, 0.78, 0.32). The remainder is at most 359, so the hue stays below 6 and
    // the sector within the table.
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const float hi = 0.78f, lo = 0.32f, mid = lo + (hi - lo) * x;
    const int sector = static_cast<int>(hue);
    const float rgb[6][3] = {{hi, mid, lo}, {mid, hi, lo}, {lo, hi, mid}, {lo, mid, hi}, {mid, lo, hi}, {hi, lo, mid}};
    return {rgb[sector][0], rgb[sector][1], rgb[sector][2], 1.0f};
}

void FrameRenderer::DrawFrame() {
    renderer_.BeginFrame({Screen::width(), Screen::height()}, clearColor_);
    DrawScene();
    // Canvases are updated after the scene, whose hooks may run arbitrary code, and before the
    // sorting roots are collected and drawn. Drawing them last puts the interface over the scene.
    Canvas::UpdateCanvases();
    Canvas::GetSortingRoots(canvases_);
    for (const Canvas* canvas : canvases_) DrawCanvas(*canvas);
    renderer_.EndFrame();
    ++framesDrawn_;
}

// ---- the 3D scene ----

void FrameRenderer::DrawScene() {
    // Without an engine there is no scene to walk, but DrawFrame still draws the canvases and ends
    // its frame.
    if (!Engine::HasInstance()) return;
    Engine& engine = Engine::Instance();
    // Found by walking the scene rather than through Camera::GetAllCameras, whose stable sort takes a
    // temporary buffer every frame; equal depths keep hierarchy order here.
    cameras_.clear();
    for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (size_t i = 0; i < scene->rootCount(); ++i) CollectCameras(*scene->GetRoot(i));
    }
    // std::sort does not keep equal elements in place, so the collecting index decides ties. The
    // active scene is collected first, so its cameras come before persistent ones of equal depth.
    std::sort(cameras_.begin(), cameras_.end(), [](const CameraItem& a, const CameraItem& b) {
        return a.camera->depth() != b.camera->depth() ? a.camera->depth() < b.camera->depth() : a.order < b.order;
    });
    // Cameras that draw into textures go first, so that the screen shows this frame's pictures of them.
    for (const CameraItem& entry : cameras_) {
        if (entry.camera->orthographic() && entry.camera->targetTexture()) DrawIntoTarget(*entry.camera);
    }
    // Both loops take orthographic cameras only; a perspective camera draws no scene things here.
    for (const CameraItem& entry : cameras_) {
        if (entry.camera->orthographic() && !entry.camera->targetTexture()) DrawSceneThrough(*entry.camera);
    }
}

// Only render textures can be drawn into; a camera aimed at a plain picture draws nothing.
void FrameRenderer::DrawIntoTarget(const Camera& camera) {
    auto* target = (camera.targetTexture() ? camera.targetTexture()->AsRenderTexture() : nullptr);
    if (!target || !target->Create()) return;
    // EndTarget is called only after a BeginTarget that succeeded, so every early return leaves
    // the renderer on the target it had.
    if (!renderer_.BeginTarget(*target, camera.backgroundColor())) return;
    DrawSceneThrough(camera);
    renderer_.EndTarget();
}

void FrameRenderer::DrawSceneThrough(const Camera& camera) {
    Engine& engine = Engine::Instance();
    // Collected afresh for each camera, because the culling mask decides what goes in. The list
    // must then stay unchanged until meshDraw_.End returns, as the tags given to AddItem are
    // indices into it.
    sceneItems_.clear();
    for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (size_t i = 0; i < scene->rootCount(); ++i) CollectSceneItems(*scene->GetRoot(i), camera);
    }
    // Back to front by sorting key, equal keys in hierarchy order.
    std::sort(sceneItems_.begin(), sceneItems_.end(), [](const SceneItem& a, const SceneItem& b) {
        const SortingKey ka = a.renderer->sortingKey(), kb = b.renderer->sortingKey();
        return ka != kb ? ka < kb : a.order < b.order;
    });
    // One depth-sorted pass (MeshDraw): the ground, then the standing faces with the other scene things
    // among them by where they stand, those in sorting-key order where no face lies between them.
    meshDraw_.Begin(camera);
    for (uint32_t i = 0; i < sceneItems_.size(); ++i) {
        const SceneItem& item = sceneItems_[i];
        // The hooks run for meshes in this very loop may destroy things further down the list. The
        // id is checked before the pointer is touched.
        if (!Object::IsLive(item.id)) continue;
        const auto* mesh = ComponentCast<const MeshRenderer>(item.renderer);
        if (!mesh) {
            // Only the depth and index are handed over; the hooks of a non-mesh thing wait for its
            // turn in DrawItem.
            meshDraw_.AddItem(meshDraw_.DepthOf(item.renderer->sceneObject()->transform().position()), i);
            continue;
        }
        RunWillRenderHooks(*item.renderer->sceneObject());
        // Checked a second time because the thing's own hooks may have destroyed it.
        if (Object::IsLive(item.id)) meshDraw_.Add(*mesh);
    }
    // DrawItem receives nothing but a tag, so the camera is passed to it through this member,
    // which is set only while End runs.
    camera_ = &camera;
    meshDraw_.End(renderer_, this);
    camera_ = nullptr;
}

// A non-mesh scene thing's turn among the faces. The hooks of things drawn before it may have destroyed
// it since it was collected, so it is looked up again.
void FrameRenderer::DrawItem(uint32_t tag) {
    const SceneItem& item = sceneItems_[tag];
    if (!Object::IsLive(item.id)) return;
    RunWillRenderHooks(*item.renderer->sceneObject());
    if (Object::IsLive(item.id)) DrawSceneItem(*item.renderer, *camera_);
}

void FrameRenderer::CollectCameras(const SceneObject& obj) {
    // activeSelf is enough: the walk starts at a root and stops at the first inactive object, so
    // everything below that is left out too.
    if (!obj.activeSelf()) return;
    for (const auto& c : obj.components()) {
        const auto* camera = ComponentCast<const Camera>(c.get());
        // A component whose destruction was requested can still be in the object's list, so it is
        // filtered out here.
        if (camera && camera->enabled() && !c->IsDestroyRequested())
            cameras_.push_back({camera, static_cast<int64_t>(cameras_.size())});
    }
    for (size_t i = 0; i < obj.childCount(); ++i) CollectCameras(*obj.GetChild(i));
}

void FrameRenderer::CollectSceneItems(const SceneObject& obj, const Camera& camera) {
    if (!obj.activeSelf() || obj.GetComponent<Canvas>()) return;  // interface figures draw with their canvas
    // The layer decides for this object alone. Its children are visited either way and tested by
    // their own layers.
    if (camera.Sees(obj.layer())) {
        for (const auto& c : obj.components()) {
            const auto* drawn = ComponentCast<const RendererComponent>(c.get());
            if (!drawn || !drawn->enabled() || c->IsDestroyRequested()) continue;
            // The instance id is stored beside the pointer so that later steps can ask whether the
            // thing still lives without reading through the pointer.
            sceneItems_.push_back({drawn, static_cast<int64_t>(sceneItems_.size()), drawn->GetInstanceID()});
        }
    }
    for (size_t i = 0; i < obj.childCount(); ++i) CollectSceneItems(*obj.GetChild(i), camera);
}

// Over a snapshot of handles, the object busy: hooks may add or destroy components, not free the object.
void FrameRenderer::RunWillRenderHooks(SceneObject& obj) {
    const TreeWalk::Busy busy(&obj);
    const TreeWalk::Snapshot ids(obj.components());
    for (size_t i = 0; i < ids.size(); ++i) {
        // Looked up by id at each step, since an earlier hook may have destroyed this component.
        // Components added by a hook are not in the snapshot and wait for the next run.
        auto* c = static_cast<Component*>(Object::Find(ids[i]));
        if (!c || !c->enabled() || c->IsDestroyRequested()) continue;
        if (auto* hook = ComponentCast<IWillRenderObject>(c)) hook->OnWillRenderObject();
    }
}

void FrameRenderer::DrawSceneItem(const RendererComponent& item, const Camera& camera) {
    if (const auto* sprite = ComponentCast<const SpriteRenderer>(&item)) {
        DrawSpriteRenderer(*sprite, camera);
        return;
    }
    if (const auto* system = ComponentCast<const ParticleSystem>(&item)) {
        particles_.DrawScene(*system, camera);
        return;
    }
    // A figure whose data did not load stays a placeholder, so the missing file shows.
    if (const auto* figure = ComponentCast<const SkeletonFigure>(&item); figure && figure->data()) {
        skeletons_.DrawScene(*figure, camera);
        return;
    }
    const Transform& t = item.sceneObject()->transform();
    const glm::vec3 at = camera.WorldToScreenPoint(t.position());
    if (at.z < camera.nearClipPlane() || at.z > camera.farClipPlane()) return;
    // The view is twice the orthographic size in height: 1334 pixels at size 5 make 133.4 pixels
    // per unit.
    const float pixelsPerUnit = static_cast<float>(camera.pixelSize().y) / (2.0f * camera.orthographicSize());
    const glm::vec3 scale = t.lossyScale();
    // abs keeps a mirrored object's quad from turning inside out. A scale of 0.01 at 133.4 pixels
    // per unit would be 1.3 pixels wide and is raised to 8, so half is 4. Rotation is not applied.
    const glm::vec2 half = glm::max(glm::abs(glm::vec2(scale)) * pixelsPerUnit, glm::vec2(kMinScenePlaceholderPixels)) * 0.5f;
    const Color color = PlaceholderColor(item.sceneObject()->name());
    const glm::vec2 c(at);
    renderer_.DrawQuad({RenderVertex{c + glm::vec2(-half.x, -half.y), color, {0, 0}},
                        RenderVertex{c + glm::vec2(-half.x, half.y), color, {0, 1}},
                        RenderVertex{c + glm::vec2(half.x, half.y), color, {1, 1}},
                        RenderVertex{c + glm::vec2(half.x, -half.y), color, {1, 0}}},
                       nullptr, nullptr);
}

void FrameRenderer::DrawSpriteRenderer(const SpriteRenderer& item, const Camera& camera) {
    const Sprite* sprite = item.sprite().get();
    if (!sprite) return;
    const float depth = camera.WorldToScreenPoint(item.sceneObject()->transform().position()).z;
    // Tested at the object's position only, so a tilted sprite is drawn whole or not at all.
    if (depth < camera.nearClipPlane() || depth > camera.farClipPlane()) return;
    const glm::mat4 toWorld = item.sceneObject()->transform().localToWorldMatrix();
    const std::array<glm::vec2, 4> local = item.LocalCorners();
    const Texture* texture = sprite->texture().get();
    const bool painted = texture && texture->hasPixels() && texture->width() > 0 && texture->height() > 0;
    // The item's own colour still multiplies the placeholder's, so tint and fading show without a
    // picture. The uv rectangle falls back to the full square in that case.
    const Color color = painted ? item.color() : item.color() * PlaceholderColor(sprite->name());
    const Rect uvRect = painted ? sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const glm::vec2 uvLow = uvRect.min(), uvHigh = uvRect.max();
    // Lower-left, upper-left, upper-right, lower-right: entry i belongs to corner i of
    // LocalCorners, so the two orders must change together.
    const glm::vec2 uv[4] = {uvLow, {uvLow.x, uvHigh.y}, uvHigh, {uvHigh.x, uvLow.y}};
    std::array<RenderVertex, 4> quad;
    for (size_t i = 0; i < 4; ++i) quad[i] = {ToScreen(toWorld, local[i], &camera), color, uv[i]};
    renderer_.DrawQuad(quad, painted ? texture : nullptr, nullptr);
    // Corners 0 and 2 are opposite ones, which is what the label needs to find the middle and the
    // height.
    if (!painted) DrawLabelBetween(sprite->name(), quad[0].position, quad[2].position, item.color().a, nullptr);
}

// ---- canvases ----

void FrameRenderer::DrawCanvas(const Canvas& root) {
    const SceneObject* obj = root.sceneObject();
    // The ancestors are asked about here because DrawTree starts at this object and checks only
    // activeSelf from there down.
    if (!obj || !obj->activeInHierarchy()) return;
    DrawTree(*obj, root, root.rootCanvas()->eventCamera());
}

void FrameRenderer::DrawTree(const SceneObject& obj, const Canvas& root, const Camera* camera) {
    if (!obj.activeSelf()) return;
    // The root itself must be excluded, or it would return at once and draw nothing. A nested
    // canvas that is disabled or does not sort on its own is drawn in line with its parent's tree.
    if (const Canvas* own = obj.GetComponent<Canvas>(); own && own != &root && own->enabled() && own->isSortingRoot())
        return;  // a nested canvas that sorts on its own is drawn in its own turn
    // An object is drawn before its children and siblings go in index order, so later ones cover
    // earlier ones.
    if (const Graphic* graphic = obj.GetComponent<Graphic>(); graphic && graphic->enabled())
        DrawGraphic(*graphic, root, camera);
    // CollectSceneItems stops at canvases, so a particle system below one is drawn only here, over
    // its object's own graphic and without a clip.
    if (const auto* system = obj.GetComponent<ParticleSystem>(); system && system->enabled())
        particles_.DrawInterface(*system, obj.transform().localToWorldMatrix(), camera, nullptr);
    for (size_t i = 0; i < obj.childCount(); ++i) DrawTree(*obj.GetChild(i), root, camera);
}

void FrameRenderer::DrawGraphic(const Graphic& graphic, const Canvas& root, const Camera* camera) {
    Rect clipRect;
    // Null means unclipped, which differs from an empty clip: that one hides the graphic, and the
    // next line leaves early.
    const Rect* clip = ClipOf(graphic, root, camera, clipRect) ? &clipRect : nullptr;
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    const glm::mat4 toWorld = graphic.transform().localToWorldMatrix();
    if (const auto* text = ComponentCast<const Text>(&graphic)) {
        DrawTextRuns(*text, toWorld, camera, clip);
        return;
    }
    if (const auto* figure = ComponentCast<const UISkeletonFigure>(&graphic); figure && figure->data()) {
        skeletons_.DrawInterface(*figure, toWorld, camera, graphic.inheritedAlpha(), clip);
        return;
    }
    if (const auto* image = ComponentCast<const Image>(&graphic)) {
        // Rebuilding the mesh may first choose the sprite (an image that names its sprite by text).
        graphic.mesh();
        const Sprite* sprite = image->sprite().get();
        const Texture* texture = sprite ? sprite->texture().get() : nullptr;
        // An image with no sprite at all is not a placeholder: it goes on to DrawMesh with a null
        // texture and shows its vertex colours. Only a sprite whose pixels are absent gets the
        // tint and the label.
        if (sprite && !(texture && texture->hasPixels())) {
            const Color placeholder = PlaceholderColor(sprite->name());
            DrawMesh(graphic, toWorld, camera, nullptr, &placeholder, clip);
            DrawLabel(sprite->name(), graphic, toWorld, camera, clip);
            return;
        }
        DrawMesh(graphic, toWorld, camera, texture, nullptr, clip);
        return;
    }
    if (const auto* raw = ComponentCast<const RawImage>(&graphic)) {
        const Texture* texture = raw->texture().get();
        // A render texture has no pixels of its own: the renderer shows what was drawn into it.
        if (texture && !texture->hasPixels() && !texture->AsRenderTexture()) {
            const Color placeholder = PlaceholderColor(texture->name());
            DrawMesh(graphic, toWorld, camera, nullptr, &placeholder, clip);
            return;
        }
        DrawMesh(graphic, toWorld, camera, texture, nullptr, clip);
        return;
    }
    DrawMesh(graphic, toWorld, camera, nullptr, nullptr, clip);
}

void FrameRenderer::DrawMesh(const Graphic& graphic, const glm::mat4& toWorld, const Camera* camera,
                             const Texture* texture, const Color* placeholder, const Rect* clip) {
    const VertexHelper& mesh = graphic.mesh();
    if (mesh.indices().empty()) return;
    const float alpha = graphic.inheritedAlpha();
    vertices_.clear();
    for (const UIVertex& v : mesh.vertices()) {
        // The placeholder multiplies the vertex colour instead of replacing it, and the inherited
        // alpha comes on top: a vertex alpha of 0.5 under a group at 0.5 is drawn at 0.25.
        Color color = placeholder ? v.color * *placeholder : v.color;
        color.a *= alpha;
        vertices_.push_back({ToScreen(toWorld, glm::vec2(v.position), camera), color, v.uv});
    }
    renderer_.DrawTriangles(vertices_, mesh.indices(), texture, clip);
}

// The name, centred on the placeholder, in a size that suits the rectangle.
void FrameRenderer::DrawLabel(std::string_view label, const Graphic& graphic, const glm::mat4& toWorld,
                              const Camera* camera, const Rect* clip) {
    const Rect rect = graphic.GetPixelAdjustedRect();
    DrawLabelBetween(label, ToScreen(toWorld, rect.min(), camera), ToScreen(toWorld, rect.max(), camera),
                     graphic.inheritedAlpha(), clip);
}

void FrameRenderer::DrawLabelBetween(std::string_view label, glm::vec2 low, glm::vec2 high, float alpha,
                                     const Rect* clip) {
    // A mirrored or turned transform can put `low` above `high`, hence the absolute value.
    const float heightPixels = std::fabs(high.y - low.y);
    const int size = std::clamp(static_cast<int>(heightPixels * kLabelShare), kLabelMinPixels, kLabelMaxPixels);
    Font& font = Font::Get();
    float width = 0.0f;
    // Measured byte by byte: a byte outside ASCII counts as a question mark. The char is unsigned
    // so that such bytes compare as 128 and up. The width serves only to centre the text.
    for (unsigned char c : label) width += font.Advance(c < 0x80 ? c : U'?', size, Font::kNormal);
    const glm::vec2 centre = (low + high) * 0.5f;
    // Screen y points up, so the baseline lies below the centre by 0.35 of the size, 7 pixels at
    // size 20, which places the letters' bodies around the middle.
    const glm::vec2 baselineLeft(centre.x - width * 0.5f, centre.y - static_cast<float>(size) * 0.35f);
    renderer_.DrawText({label, &font, size, Font::kNormal, Color{0.1f, 0.1f, 0.1f, alpha}, baselineLeft, clip});
}

bool FrameRenderer::ClipOf(const Graphic& graphic, const Canvas& root, const Camera* camera, Rect& out) const {
    const auto* maskable = ComponentCast<const MaskableGraphic>(&graphic);
    Rect local;
    if (!maskable || !maskable->maskable() || !maskable->GetClipRect(local)) return false;
    // The mask rectangle is taken in the root canvas's space, so it goes through the root's matrix
    // and not the graphic's.
    const glm::mat4 toWorld = root.transform().localToWorldMatrix();
    // Starting inside out lets the first corner set both bounds. All four corners are needed
    // because under rotation any of them can be the extreme; the clip is then the upright box
    // around them.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 corner : {local.min(), glm::vec2(local.xMin(), local.yMax()), local.max(),
                             glm::vec2(local.xMax(), local.yMin())}) {
        const glm::vec2 p = ToScreen(toWorld, corner, camera);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    out = Rect::MinMax(lo, hi);
    // The min and max above would turn a rectangle of negative width into one of positive width,
    // so an empty mask is made empty again and hides the graphic.
    if (local.width <= 0.0f || local.height <= 0.0f) out.width = out.height = 0.0f;
    return true;
}

glm::vec2 FrameRenderer::ToScreen(const glm::mat4& toWorld, glm::vec2 local, const Camera* camera) const {
    const glm::vec3 world(toWorld * glm::vec4(local, 0.0f, 1.0f));
    // Without a camera, world x and y are taken as screen pixels directly.
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

}  // namespace engine
