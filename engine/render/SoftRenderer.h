// The engine's own software renderer: draws every frame into an RGBA picture of the frame's size in
// memory, with no library behind it but FreeType for the glyphs. A window shows that picture
// (SdlWindow); a screenshot saves it as PNG, so both give the same pixels, with or without a display.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DamageGrid.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RectBlitter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

class SoftRenderer : public Renderer, private RenderTexture::Backend {
public:
    // Null, with the reason, when the frame has no pixels, is too large or its memory cannot be had.
    static std::unique_ptr<SoftRenderer> Create(glm::ivec2 pixelSize, std::string& why);
    ~SoftRenderer() override;
    SoftRenderer(const SoftRenderer&) = delete;
    SoftRenderer& operator=(const SoftRenderer&) = delete;

    // A frame of another size remakes the picture first (and drops the render textures' pictures).
    void BeginFrame(glm::ivec2 pixelSize, const Color& clear) override;
    void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                       const Texture* texture, const Rect* clip) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;
    // Each render texture drawn into gets a picture of its own, kept until the render texture is
    // released, discarded or destroyed, or the frame's picture is remade.
    bool BeginTarget(const RenderTexture& target, const Color& clear) override;
    void EndTarget() override;
    bool SavePng(const std::string& path, std::string& why) override;

    // On by default: axis-aligned quads of one colour are written as rectangles, with the same pixels;
    // off, every draw goes through the triangle fill (what the blits match).
    void SetRectBlits(bool on) { rectBlits_ = on; }
    // On by default: a frame is drawn again only where it can differ from the one before; off, every
    // frame is drawn whole (what a measure of the whole drawing wants).
    void SetRedrawChangesOnly(bool on) { changesOnly_ = on; }

    // The finished frame: RGBA bytes, rows top first, `pitch()` bytes apart; valid until the next
    // BeginFrame.
    const uint8_t* pixels() const { return frame_.pixels(); }
    int pitch() const { return frame_.pitch(); }
    glm::ivec2 size() const { return frame_.size(); }
    // One pixel of the finished frame, (0, 0) the lower-left one; clear outside the frame.
    Color PixelAt(int x, int y) const;
    // How many pixels the last frame drew: all of them when it could not be compared with the one
    // before, none when nothing changed.
    size_t redrawnPixels() const { return redrawn_; }

private:
    SoftRenderer() = default;
    bool MakeFrame(glm::ivec2 pixelSize, std::string& why);
    PixelBuffer& DrawnInto() { return target_ ? *target_ : frame_; }
    RectBlitter::Target TargetWithin(const Rect* clip);
    bool ToBlitVertices(std::span<const RenderVertex> vertices, const RectBlitter::Source* source);
    const PixelBuffer* PictureOf(const RenderTexture& texture) const;
    void DrawTrianglesNow(const RectBlitter::Target& target, std::span<const RectBlitter::Vertex> vertices,
                          std::span<const int> indices, const RectBlitter::Source* source, bool texelsInside);
    template <typename Visit>
    void ForEachGlyph(const TextDraw& text, Visit&& visit);
    void DrawGlyphs(const TextDraw& text, const RectBlitter::Target& target);
    void DrawRecorded(bool keep);
    void Redraw(const PixelBox& box);
    static PixelBox ClipOf(const RectBlitter::Target& target);
    void DropRenderTextures();
    void OnRenderTextureDropped(const RenderTexture& texture) override;

    PixelBuffer frame_;
    // The picture of the render texture of an open pass, or null: draws land in the frame.
    PixelBuffer* target_ = nullptr;
    const RenderTexture* targetTexture_ = nullptr;
    std::unordered_map<const RenderTexture*, PixelBuffer> pictures_;
    bool rectBlits_ = true;
    RectBlitter blitter_;
    std::vector<RectBlitter::Vertex> vertices_;
    std::vector<int> indices_;

    // A frame's draws are recorded and drawn at its end, only where they differ from the last frame's
    // (a frame that samples or draws into a render texture is drawn whole from there on).
    static constexpr float kRedrawAllShare = 0.6f;
    bool changesOnly_ = true;
    bool recording_ = false;
    DrawList drawn_, previous_;
    DrawList::MatchBuffers matching_;
    bool previousValid_ = false;  // whether the picture holds `previous_` drawn over `previousClear_`
    uint8_t clear_[4] = {0, 0, 0, 0}, previousClear_[4] = {0, 0, 0, 0};
    bool previousRectBlits_ = true;
    DamageGrid damage_;
    size_t redrawn_ = 0;
};

}  // namespace engine
