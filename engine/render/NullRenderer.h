// The headless renderer: draws nothing and keeps no pixels, only counts what it was asked to draw (on
// the screen and into render textures), so tests and headless runs can see what a frame drew.
#pragma once

#include <cstdint>

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    struct Counts {
        int64_t frames = 0;
        int64_t drawCalls = 0;  // triangle batches and text lines of the last frame
        int64_t triangles = 0;  // of the last frame
        int64_t texts = 0;      // of the last frame
        // Passes into render textures of the last frame, and their draws (not counted above).
        int64_t targetPasses = 0;
        int64_t targetDrawCalls = 0;
    };

    void BeginFrame(glm::ivec2 pixelSize, const Color& clear) override;
    void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                       const Texture* texture, const Rect* clip) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;
    bool BeginTarget(const RenderTexture& target, const Color& clear) override;
    void EndTarget() override;

    // Of the last finished frame (frames: all frames finished so far).
    const Counts& counts() const { return finished_; }

private:
    void CountDraw(int64_t triangles, bool text);

    bool inTarget_ = false;
    Counts current_;
    Counts finished_;
};

}  // namespace engine
