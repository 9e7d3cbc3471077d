// The SDL2 renderer over an offscreen surface: axis-aligned quads and the clear written straight into
// the frame (RectBlitter), other geometry through SDL_RenderGeometry, textures and text lines cached as
// SDL textures while they are used, render textures as SDL target textures kept until the render
// texture drops them, PNG through the engine's own writer.
#include "engine/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <sys/mman.h>

#include <SDL.h>
#ifdef DS_HAVE_SDL_TTF
#include <SDL_ttf.h>
#endif

#include "engine/render/PngWriter.h"
#include "engine/render/RectBlitter.h"
#include "engine/render/RenderTexture.h"
#include "engine/texture/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// Draws frames into a pixel surface in memory, sending each batch either to the rectangle blitter
// or to SDL's software renderer over the same surface. BeginFrame makes or reuses that surface and
// clears it, draws fill it, and EndFrame flushes SDL and frees the cached pictures the frame did
// not use. BeginTarget and EndTarget redirect the draws between them into a render texture's own
// SDL texture. State owns the SDL handles and is shared by all of these; its drawSize gives the
// height by which y-up positions are flipped. SDL's queue must be flushed before pixels are
// written directly, or the draws would land out of order.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Kept while it is drawn; dropped at the end of a frame in which nothing used it.
struct CachedTexture {
    // Null when SDL could not make it; the entry stays all the same, so a failure is not retried
    // in each draw while something keeps asking for it.
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Pixels from the top of a text picture down to its baseline; like width and height, it is
    // filled in for text lines only.
    int ascent = 0;
    // Starts true so that a new entry outlives the sweep at the end of its first frame.
    bool used = true;
};

// The frame's pixels in fresh zeroed memory of their own, on huge pages where the system gives them:
// a frame is some megabytes, and faulting them in page by page costs more than drawing it.
class FramePixels {
public:
    FramePixels() = default;
    // A copy would unmap the same memory a second time.
    FramePixels(const FramePixels&) = delete;
    FramePixels& operator=(const FramePixels&) = delete;
    ~FramePixels() { Free(); }

    // Null when the memory cannot be had.
    void* Allocate(size_t bytes) {
        Free();
        constexpr size_t kHuge = 2u << 20;
        // Rounds up to whole 2 MiB pages and adds one more as slack for the alignment below. A
        // 1920 x 1080 frame has 8294400 bytes, which needs 4 pages, so 5 (10 MiB) are mapped.
        const size_t mapped = (bytes + 2 * kHuge - 1) / kHuge * kHuge;
        void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (at == MAP_FAILED) return nullptr;
        base_ = at;
        mapped_ = mapped;
        const auto address = reinterpret_cast<uintptr_t>(at);
        // Moves up to the next 2 MiB boundary, by less than one huge page, so `mapped - kHuge`
        // bytes from here still lie inside the mapping.
        void* aligned = reinterpret_cast<void*>((address + kHuge - 1) / kHuge * kHuge);
#ifdef MADV_HUGEPAGE
        // Only a hint: when the system declines, the memory works the same on ordinary pages, so
        // the result is not looked at.
        madvise(aligned, mapped - kHuge, MADV_HUGEPAGE);
#endif
        return aligned;
    }
    void Free() {
        // Unmaps from the address mmap gave, not from the aligned one that Allocate returned.
        if (base_) munmap(base_, mapped_);
        base_ = nullptr;
        mapped_ = 0;
    }

private:
    void* base_ = nullptr;
    size_t mapped_ = 0;
};

}  // namespace

// Everything tied to one SDL renderer. As a RenderTexture backend it is held by address in the
// render textures it has pictures for, so it must detach from them before it dies.
struct SdlRenderer::State final : RenderTexture::Backend {
    SDL_Surface* surface = nullptr;
    FramePixels pixels;  // the surface's, freed after it
    SDL_Renderer* renderer = nullptr;
    glm::ivec2 size{0};
    // What draws land in now: the frame (size) or the render texture of an open pass.
    glm::ivec2 drawSize{0};
    // Null while draws go to the frame; set by BeginTarget and cleared by EndPass alone.
    const RenderTexture* target = nullptr;
    // One SDL target texture per render texture drawn into; each render texture knows us as its backend.
    std::unordered_map<const RenderTexture*, SDL_Texture*> targets;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool rectBlits = true;
    RectBlitter blitter;
    std::vector<RectBlitter::Vertex> blitVertices;
    std::unordered_map<const Texture*, CachedTexture> textures;
    std::unordered_map<std::string, CachedTexture> texts;
    // Kept between draws so that building a key reuses its storage.
    std::string textKey;

    // The order matters: SDL textures belong to the renderer, the renderer draws into the surface,
    // and the surface only borrows the pixels. Clearing the pointers lets this run again, as it
    // does when MakeTarget fails and the destructor follows. `size` keeps its old value, so a null
    // renderer is the sign that there is no frame.
    void DropTarget() {
        DropRenderTextures();
        DropCaches(true);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        pixels.Free();
        renderer = nullptr;
        surface = nullptr;
    }
    template <class Map>
    static void Sweep(Map& map, bool all) {
        // A mark lasts one frame: a picture drawn in frame 1 survives that sweep with its mark
        // cleared, and if frame 2 does not draw it, the sweep of frame 2 frees it.
        for (auto it = map.begin(); it != map.end();) {
            if (all || !it->second.used) {
                SDL_DestroyTexture(it->second.texture);
                it = map.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    }
    void DropCaches(bool all) {
        Sweep(textures, all);
        Sweep(texts, all);
    }
    // Ends an open pass first, so SDL is not left drawing into a texture that is about to be
    // destroyed. Detach only takes us off the render texture's list and does not call back, so
    // `targets` is not changed during the loop.
    void DropRenderTextures() {
        EndPass();
        for (auto& [texture, sdl] : targets) {
            texture->Detach(*this);
            SDL_DestroyTexture(sdl);
        }
        targets.clear();
    }
    // Harmless when no pass is open, so it is called wherever drawing must be back on the frame.
    void EndPass() {
        if (target && renderer) SDL_SetRenderTarget(renderer, nullptr);
        target = nullptr;
        drawSize = size;
    }
    // Made on the first pass into `texture`; null when SDL cannot make it.
    SDL_Texture* TargetFor(const RenderTexture& texture) {
        if (auto it = targets.find(&texture); it != targets.end()) return it->second;
        SDL_Texture* sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                             texture.width(), texture.height());
        if (!sdl) return nullptr;
        // Lets the picture blend by its alpha when a later draw shows it.
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        targets.emplace(&texture, sdl);
        // Attached only once the picture exists, so that a drop notice always has an entry to
        // free.
        texture.Attach(*this);
        return sdl;
    }
    // Does not detach, because the render texture has already emptied its list before telling us.
    // If its pass is still open, the pass ends before the picture goes.
    void OnRenderTextureDropped(const RenderTexture& texture) override {
        auto it = targets.find(&texture);
        if (it == targets.end()) return;
        if (target == &texture) EndPass();
        SDL_DestroyTexture(it->second);
        targets.erase(it);
    }
    ~State() { DropTarget(); }
};

std::unique_ptr<SdlRenderer> SdlRenderer::Create(glm::ivec2 pixelSize, std::string& why) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer(std::make_unique<State>()));
    if (!r->MakeTarget(pixelSize, why)) return nullptr;
    return r;
}

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here, where State is complete, since unique_ptr needs the whole type to delete it.
SdlRenderer::~SdlRenderer() = default;

// Still owned by State; a change of frame size replaces the surface, and a pointer kept from
// before is then dead.
SDL_Surface* SdlRenderer::surface() const { return state_->surface; }

Color SdlRenderer::PixelAt(int x, int y) const {
    SDL_Surface* s = state_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    SDL_LockSurface(s);
    // Rows are stored top first while y counts from the bottom: in a frame 100 high, y = 0 reads
    // row 99.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h - 1 - y) +
                    static_cast<size_t>(x) * 4;
    const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    SDL_UnlockSurface(s);
    return c;
}

// Replaces the whole frame, caches and render texture pictures included, since they belong to the
// old renderer. On failure there is no renderer left, and the draw calls then return at once.
bool SdlRenderer::MakeTarget(glm::ivec2 pixelSize, std::string& why) {
    state_->DropTarget();
    if (pixelSize.x <= 0 || pixelSize.y <= 0) {
        why = "the frame has no pixels";
        return false;
    }
    constexpr int kMaxSide = 16384;
    if (pixelSize.x > kMaxSide || pixelSize.y > kMaxSide) {
        why = "the frame is too large";
        return false;
    }
    const int pitch = pixelSize.x * 4;
    void* pixels = state_->pixels.Allocate(static_cast<size_t>(pitch) * static_cast<size_t>(pixelSize.y));
    if (!pixels) {
        why = "no memory for the frame";
        return false;
    }
    state_->surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, pixelSize.x, pixelSize.y, 32, pitch,
                                                                  SDL_PIXELFORMAT_RGBA32)
                             : nullptr;
    state_->renderer = state_->surface ? SDL_CreateSoftwareRenderer(state_->surface) : nullptr;
    if (!state_->renderer) {
        why = SDL_GetError();
        state_->DropTarget();
        return false;
    }
    // Untextured geometry takes its blend mode from the renderer, so without this translucent
    // vertex colours would overwrite the frame.
    SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
    state_->size = pixelSize;
    state_->drawSize = pixelSize;
    return true;
}

void SdlRenderer::BeginFrame(glm::ivec2 pixelSize, const Color& clear) {
    // A pass left open would otherwise still be the target of this frame's draws.
    state_->EndPass();
    // The renderer is tested as well because after a failed resize `size` still holds the old
    // value, and going back to that size has to build the frame anew.
    if (pixelSize != state_->size || !state_->renderer) {
        std::string why;
        if (!MakeTarget(pixelSize, why)) {
            SDL_Log("SdlRenderer: %s", why.c_str());
            return;
        }
    }
    const SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    if (state_->rectBlits) {
        // Draws still queued would otherwise be carried out after the clear and show on top of it.
        SDL_RenderFlush(state_->renderer);
        SDL_Surface* s = state_->surface;
        const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
        RectBlitter::Clear(static_cast<uint8_t*>(s->pixels), s->pitch, s->w, s->h, rgba);
        return;
    }
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(state_->renderer);
}

// Engine clip rectangles are from the lower-left corner; SDL's from the upper-left.
SDL_Rect SdlRenderer::ClipRect(const Rect& clip) const {
    // Edges are rounded outwards, so a partly covered pixel stays inside. With a height of 100, a
    // clip from y 10.5 to 30.5 gives top 69 and bottom 90, thus 21 rows.
    const int x0 = static_cast<int>(std::floor(clip.xMin()));
    const int x1 = static_cast<int>(std::ceil(clip.xMax()));
    const int top = static_cast<int>(std::floor(static_cast<float>(state_->drawSize.y) - clip.yMax()));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(state_->drawSize.y) - clip.yMin()));
    return SDL_Rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

void SdlRenderer::SetClip(const Rect* clip) {
    if (!clip) {
        // SDL keeps its clip from draw to draw, so a draw without one has to remove the last.
        SDL_RenderSetClipRect(state_->renderer, nullptr);
        return;
    }
    const SDL_Rect r = ClipRect(*clip);
    SDL_RenderSetClipRect(state_->renderer, &r);
}

// Off sends both the clear and the rectangles through SDL.
void SdlRenderer::SetRectBlits(bool on) { state_->rectBlits = on; }

// Axis-aligned quads of one colour into the frame itself go straight into its pixels, after what SDL
// has queued; the positions and texel coordinates are rounded as SDL's software renderer rounds them.
bool SdlRenderer::BlitRects(const Texture* texture, const Rect* clip) {
    State& s = *state_;
    // A pass draws into an SDL texture, while the blitter writes to the frame's surface only.
    if (!s.rectBlits || s.target) return false;
    constexpr float kFar = 1 << 24;  // beyond this SDL's fixed point is not exact
    RectBlitter::Source source;
    if (texture) source = {texture->pixels().data(), texture->width(), texture->height()};
    s.blitVertices.clear();
    for (const SDL_Vertex& v : s.vertices) {
        // Written as a negated test so that NaN, which fails every comparison, is turned away too.
        if (!(std::fabs(v.position.x) < kFar && std::fabs(v.position.y) < kFar)) return false;
        // The cast drops the fraction towards zero: 10.9 becomes 10 and -0.5 becomes 0.
        RectBlitter::Vertex b{static_cast<int>(v.position.x), static_cast<int>(v.position.y), 0, 0,
                              {v.color.r, v.color.g, v.color.b, v.color.a}};
        if (texture) {
            if (!(v.tex_coord.x >= 0.0f && v.tex_coord.y >= 0.0f && v.tex_coord.x <= 1.0f && v.tex_coord.y <= 1.0f))
                return false;
            // A coordinate of 1 gives the full width, such as 64 for 64 texels, which is the far
            // edge and not a texel index.
            b.u = static_cast<int>(v.tex_coord.x * static_cast<float>(source.width));
            b.v = static_cast<int>(v.tex_coord.y * static_cast<float>(source.height));
        }
        s.blitVertices.push_back(b);
    }
    // SDL treats an empty clip rectangle as none.
    SDL_Rect area{0, 0, s.surface->w, s.surface->h};
    if (clip) {
        const SDL_Rect r = ClipRect(*clip);
        if (r.w > 0 && r.h > 0) SDL_IntersectRect(&area, &r, &area);
    }
    const RectBlitter::Target target{static_cast<uint8_t*>(s.surface->pixels), s.surface->pitch,
                                     area.x, area.y, area.x + area.w, area.y + area.h};
    // Earlier draws must be in the surface before the blitter writes over them.
    SDL_RenderFlush(s.renderer);
    // On false nothing was written, and DrawTriangles passes the same vertices to SDL.
    return s.blitter.Draw(target, s.blitVertices, s.indices, texture ? &source : nullptr);
}

void SdlRenderer::DrawTriangles(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                                const Texture* texture, const Rect* clip) {
    if (!state_->renderer || vertices.empty() || indices.size() < 3) return;
    // Has to stop here, because SDL and BlitRects take an empty clip for no clip and would draw
    // everything.
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    SDL_Texture* sdlTexture = nullptr;
    const Texture* sampled = nullptr;  // the picture whose pixels a rectangle blit may read
    if (texture && texture->hasPixels()) {
        auto [it, made] = state_->textures.try_emplace(texture);
        if (made) {
            // The surface only wraps the texture's bytes, and the const_cast is there for SDL's
            // signature. SDL copies them into its own texture, so the surface can go straight
            // afterwards.
            SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint8_t*>(texture->pixels().data()), texture->width(), texture->height(), 32,
                texture->width() * 4, SDL_PIXELFORMAT_RGBA32);
            it->second.texture = pixels ? SDL_CreateTextureFromSurface(state_->renderer, pixels) : nullptr;
            if (pixels) SDL_FreeSurface(pixels);
            if (it->second.texture) SDL_SetTextureBlendMode(it->second.texture, SDL_BLENDMODE_BLEND);
        }
        it->second.used = true;
        sdlTexture = it->second.texture;
        if (sdlTexture) sampled = texture;
    } else if (const auto* drawnInto = (texture ? texture->AsRenderTexture() : nullptr)) {
        sdlTexture = SampledTarget(*drawnInto);
        if (!sdlTexture) return;  // nothing drawn into it yet: it shows nothing
    }
    // Taken from what is being drawn into, so inside a pass the flip uses the render texture's
    // height.
    const float height = static_cast<float>(state_->drawSize.y);
    state_->vertices.clear();
    for (const RenderVertex& v : vertices) {
        // SDL counts y and v from the top: at height 600, y = 50 becomes 550, and v = 1 becomes 0,
        // the first row.
        state_->vertices.push_back(
            {{v.position.x, height - v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}});
    }
    state_->indices.clear();
    for (uint32_t i : indices) {
        if (i >= vertices.size()) return;  // a malformed mesh draws nothing rather than reading past it
        state_->indices.push_back(static_cast<int>(i));
    }
    // A render texture has an SDL picture but no pixels the blitter could read, so it goes to SDL.
    if ((!sdlTexture || sampled) && BlitRects(sampled, clip)) return;
    // Set only now because BlitRects applies the clip by itself.
    SetClip(clip);
    SDL_RenderGeometry(state_->renderer, sdlTexture, state_->vertices.data(),
                       static_cast<int>(state_->vertices.size()), state_->indices.data(),
                       static_cast<int>(state_->indices.size()));
}

void SdlRenderer::DrawText(const TextDraw& text) {
#ifdef DS_HAVE_SDL_TTF
    if (!state_->renderer || text.utf8.empty() || !text.font) return;
    if (text.clip && (text.clip->width <= 0.0f || text.clip->height <= 0.0f)) return;
    auto* face = static_cast<TTF_Font*>(text.font->NativeHandle(text.pixelSize, text.style));
    if (!face) return;
    std::string& key = state_->textKey;
    // The key holds file, size, style and text, but no colour: lines are rendered white and tinted
    // at each draw, so one picture serves every colour.
    key.assign(text.font->filePath()).append(1, '\n');
    key.append(std::to_string(text.pixelSize)).append(1, ':').append(std::to_string(text.style)).append(1, '\n');
    const size_t textAt = key.size();
    key.append(text.utf8);
    auto [it, made] = state_->texts.try_emplace(key);
    if (made) {
        // The text is read from inside the key because that is zero-terminated, which a
        // string_view need not be.
        SDL_Surface* line = TTF_RenderUTF8_Blended(face, key.c_str() + textAt, SDL_Color{255, 255, 255, 255});
        if (line) {
            it->second.texture = SDL_CreateTextureFromSurface(state_->renderer, line);
            it->second.width = line->w;
            it->second.height = line->h;
            SDL_FreeSurface(line);
        }
        it->second.ascent = TTF_FontAscent(face);
        if (it->second.texture) SDL_SetTextureBlendMode(it->second.texture, SDL_BLENDMODE_BLEND);
    }
    CachedTexture& cached = it->second;
    cached.used = true;
    if (!cached.texture) return;
    const SDL_Color c = ToSdl(text.color);
    // Set anew for each draw, since the cached picture still carries the tint of its last use.
    SDL_SetTextureColorMod(cached.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(cached.texture, c.a);
    // From the baseline up to the picture's top edge: at height 600, baseline 100 and ascent 12,
    // top is 488.
    const float top = static_cast<float>(state_->drawSize.y) - text.baselineLeft.y - static_cast<float>(cached.ascent);
    const SDL_FRect dst{text.baselineLeft.x, top, static_cast<float>(cached.width), static_cast<float>(cached.height)};
    SetClip(text.clip);
    SDL_RenderCopyF(state_->renderer, cached.texture, nullptr, &dst);
#else
    (void)text;  // builds without SDL_ttf draw no glyphs
#endif
}

void SdlRenderer::EndFrame() {
    state_->EndPass();
    if (!state_->renderer) return;
    // Brings queued draws into the surface, where PixelAt and SavePng read them, before unused
    // textures are freed.
    SDL_RenderFlush(state_->renderer);
    state_->DropCaches(false);
}

bool SdlRenderer::BeginTarget(const RenderTexture& target, const Color& clear) {
    // Passes do not nest: a second BeginTarget before EndTarget is refused, and the open pass goes
    // on.
    if (!state_->renderer || state_->target || !target.IsCreated()) return false;
    SDL_Texture* sdl = state_->TargetFor(target);
    if (!sdl || SDL_SetRenderTarget(state_->renderer, sdl) != 0) {
        SDL_Log("SdlRenderer: cannot draw into render texture %s: %s", target.name().c_str(), SDL_GetError());
        return false;
    }
    state_->target = &target;
    // Positions and clips are flipped by this height until EndPass restores the frame's.
    state_->drawSize = target.size();
    const SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(state_->renderer, nullptr);
    SDL_SetRenderDrawColor(state_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(state_->renderer);
    return true;
}

void SdlRenderer::EndTarget() { state_->EndPass(); }

// A render texture cannot be sampled while it is being drawn into.
SDL_Texture* SdlRenderer::SampledTarget(const RenderTexture& texture) const {
    // Null makes DrawTriangles skip the draw.
    if (&texture == state_->target) return nullptr;
    // Only looks the picture up; showing a render texture does not create one, that is left to
    // BeginTarget.
    auto it = state_->targets.find(&texture);
    return it == state_->targets.end() ? nullptr : it->second;
}

bool SdlRenderer::SavePng(const std::string& path, std::string& why) {
    SDL_Surface* s = state_->surface;
    if (!s) {
        why = "no frame was drawn";
        return false;
    }
    // Our own writer rather than the picture library's: it compresses at the fastest level.
    SDL_LockSurface(s);
    // The pitch goes along so that the writer steps by the surface's real row length in bytes.
    const bool ok = WritePng(path, s->w, s->h, static_cast<const uint8_t*>(s->pixels), static_cast<size_t>(s->pitch), why);
    SDL_UnlockSurface(s);
    return ok;
}

}  // namespace engine
