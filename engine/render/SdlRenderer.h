// The SDL2 renderer: draws every frame into an offscreen RGBA surface of the frame's size through
// SDL's software renderer. A window shows that surface (SdlWindow); a screenshot saves it as PNG, so
// both work the same with or without a display. Text goes through SDL_ttf where the build has it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Null, with the reason, when SDL cannot make the surface or its renderer.
    static std::unique_ptr<SdlRenderer> Create(glm::ivec2 pixelSize, std::string& why);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A frame of another size recreates the surface first.
    void BeginFrame(glm::ivec2 pixelSize, const Color& clear) override;
    void DrawTriangles(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                       const Texture* texture, const Rect* clip) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override;
    // Each render texture drawn into gets an SDL target texture, kept until the render texture is
    // released, discarded or destroyed, or this renderer's surface is remade.
    bool BeginTarget(const RenderTexture& target, const Color& clear) override;
    void EndTarget() override;
    bool SavePng(const std::string& path, std::string& why) override;

    // On by default: axis-aligned quads of one colour drawn into the frame are written as rectangles,
    // with the same pixels; off, every draw goes through SDL's triangle fill (what the blits match).
    void SetRectBlits(bool on);

    // The finished frame (RGBA bytes, rows top first), valid until the next BeginFrame.
    SDL_Surface* surface() const;
    // One pixel of the finished frame, (0, 0) the lower-left one; clear outside the frame.
    Color PixelAt(int x, int y) const;

private:
    struct State;
    explicit SdlRenderer(std::unique_ptr<State> state);
    bool MakeTarget(glm::ivec2 pixelSize, std::string& why);
    SDL_Rect ClipRect(const Rect& clip) const;
    void SetClip(const Rect* clip);
    bool BlitRects(const Texture* texture, const Rect* clip);
    SDL_Texture* SampledTarget(const RenderTexture& texture) const;

    std::unique_ptr<State> state_;
};

}  // namespace engine
