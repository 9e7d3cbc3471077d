// The drawing interface the frame is drawn through: a frame of a given pixel size, coloured or textured
// triangles (quads are two), and text lines. Positions are pixels from the lower-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Font;
class RenderTexture;
class Texture;

struct RenderVertex {
    glm::vec2 position{0.0f};  // pixels from the lower-left corner
    Color color = Color::White();
    glm::vec2 uv{0.0f};  // fractions of the texture, v up from its lower edge
};

// One line of text (or one styled run of it), its left end on the baseline at `baselineLeft`.
struct TextDraw {
    std::string_view utf8;
    Font* font = nullptr;
    int pixelSize = 14;
    int style = 0;  // Font::Style
    Color color = Color::White();
    glm::vec2 baselineLeft{0.0f};
    const Rect* clip = nullptr;  // pixels from the lower-left corner; nullptr: not clipped
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(glm::ivec2 pixelSize, const Color& clear) = 0;
    // Index triples into `vertices`. With a texture that has pixels it is sampled and tinted by the
    // vertex colours (a render texture: see BeginTarget); otherwise the vertex colours alone are drawn.
    // `clip` as in TextDraw.
    virtual void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                               const Texture* texture, const Rect* clip) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void EndFrame() = 0;

    // Between BeginFrame and EndFrame: the draws up to the matching EndTarget land in `target` (cleared
    // to `clear` first, positions in its pixels) instead of the frame, whose picture is kept. False when
    // this renderer cannot draw into textures or `target` is not created: then nothing of the pass is
    // drawn and EndTarget is not called. A render texture given to DrawTriangles shows what was last drawn
    // into it (nothing when it was never drawn, released or discarded since).
    virtual bool BeginTarget(const RenderTexture& target, const Color& clear) {
        (void)target;
        (void)clear;
        return false;
    }
    virtual void EndTarget() {}

    // Corners lower-left, upper-left, upper-right, lower-right.
    void DrawQuad(const std::array<RenderVertex, 4>& corners, const Texture* texture, const Rect* clip) {
        static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
        DrawTriangles(corners, kQuad, texture, clip);
    }

    // Writes the last finished frame as a PNG; false, with the reason, when it cannot (a backend that
    // keeps no pixels, or a file error).
    virtual bool SavePng(const std::string& path, std::string& why) {
        (void)path;
        why = "this renderer keeps no pixels";
        return false;
    }
};

}  // namespace engine
