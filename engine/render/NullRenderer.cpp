// The headless renderer: counts per frame, nothing else.
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(glm::ivec2, const Color&) {
    const int64_t frames = finished_.frames;
    current_ = Counts{};
    current_.frames = frames;
}

void NullRenderer::DrawTriangles(std::span<const RenderVertex>, std::span<const uint32_t> indices, const Texture*,
                                 const Rect* clip) {
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    ++current_.drawCalls;
    current_.triangles += static_cast<int64_t>(indices.size() / 3);
}

void NullRenderer::DrawText(const TextDraw& text) {
    if (text.utf8.empty()) return;
    ++current_.drawCalls;
    ++current_.texts;
}

void NullRenderer::EndFrame() {
    ++current_.frames;
    finished_ = current_;
}

}  // namespace engine
