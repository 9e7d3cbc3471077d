// The headless renderer: counts per frame (screen and render-texture passes apart), nothing else.
#include "engine/render/NullRenderer.h"

#include "engine/render/RenderTexture.h"

namespace engine {

// Tallies build up in current_ between BeginFrame and EndFrame, then replace finished_, the copy
// that counts() shows, so readers see the previous frame until this one ends. Draws pass through
// CountDraw, which files them by inTarget_, the flag BeginTarget and EndTarget switch. The frame
// total is carried over from finished_ when the rest is reset.
void NullRenderer::BeginFrame(glm::ivec2, const Color&) {
    const int64_t frames = finished_.frames;
    inTarget_ = false;
    current_ = Counts{};
    current_.frames = frames;
}

void NullRenderer::DrawTriangles(std::span<const RenderVertex>, std::span<const uint32_t> indices, const Texture*,
                                 const Rect* clip) {
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    CountDraw(static_cast<int64_t>(indices.size() / 3), false);
}

void NullRenderer::DrawText(const TextDraw& text) {
    if (text.utf8.empty()) return;
    CountDraw(0, true);
}

void NullRenderer::CountDraw(int64_t triangles, bool text) {
    // Triangles and texts are dropped here, so inside a pass a text line and a batch count alike.
    if (inTarget_) {
        ++current_.targetDrawCalls;
        return;
    }
    ++current_.drawCalls;
    current_.triangles += triangles;
    if (text) ++current_.texts;
}

void NullRenderer::EndFrame() {
    inTarget_ = false;
    ++current_.frames;
    finished_ = current_;
}

// Passes do not nest: a second BeginTarget before EndTarget is refused.
bool NullRenderer::BeginTarget(const RenderTexture& target, const Color&) {
    if (inTarget_ || !target.IsCreated()) return false;
    inTarget_ = true;
    ++current_.targetPasses;
    return true;
}

void NullRenderer::EndTarget() { inTarget_ = false; }

}  // namespace engine
