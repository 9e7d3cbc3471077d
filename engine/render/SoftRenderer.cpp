// The software renderer over a picture in memory: the clear and axis-aligned quads written as
// rectangles (RectBlitter), other geometry through the triangle fill, glyphs from the fonts' glyph
// caches blended straight into the picture, render textures as pictures of their own, PNG through the
// engine's own writer.
#include "engine/render/SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TriangleFill.h"
#include "engine/texture/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

constexpr int kMaxSide = 16384;
// Corners are kept within this many pixels of the frame, so the fill's products stay in 64 bits.
constexpr float kFar = 1 << 22;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void ToBytes(const Color& c, uint8_t out[4]) {
    out[0] = Channel(c.r), out[1] = Channel(c.g), out[2] = Channel(c.b), out[3] = Channel(c.a);
}

int Whole(float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); }

// The next code point of `text` from `at` (a malformed byte reads as U+FFFD and is skipped alone).
char32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto lead = static_cast<uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) return U'\uFFFD';
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<uint8_t>(text[at]);
        if ((next & 0xC0) != 0x80) return U'\uFFFD';
        cp = cp << 6 | (next & 0x3F);
        ++at;
    }
    return cp;
}

}  // namespace

std::unique_ptr<SoftRenderer> SoftRenderer::Create(glm::ivec2 pixelSize, std::string& why) {
    std::unique_ptr<SoftRenderer> r(new SoftRenderer());
    if (!r->MakeFrame(pixelSize, why)) return nullptr;
    return r;
}

SoftRenderer::~SoftRenderer() { DropRenderTextures(); }

bool SoftRenderer::MakeFrame(glm::ivec2 pixelSize, std::string& why) {
    DropRenderTextures();
    frame_.Free();
    previousValid_ = false;
    if (pixelSize.x <= 0 || pixelSize.y <= 0) {
        why = "the frame has no pixels";
        return false;
    }
    if (pixelSize.x > kMaxSide || pixelSize.y > kMaxSide) {
        why = "the frame is too large";
        return false;
    }
    if (!frame_.Allocate(pixelSize)) {
        why = "no memory for the frame";
        return false;
    }
    return true;
}

Color SoftRenderer::PixelAt(int x, int y) const {
    const glm::ivec2 s = frame_.size();
    if (frame_.empty() || x < 0 || y < 0 || x >= s.x || y >= s.y) return Color::Clear();
    const uint8_t* p = frame_.pixels() + static_cast<size_t>(frame_.pitch()) * static_cast<size_t>(s.y - 1 - y) +
                       static_cast<size_t>(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void SoftRenderer::BeginFrame(glm::ivec2 pixelSize, const Color& clear) {
    EndTarget();
    if (recording_) previousValid_ = false;  // the last frame was never finished: its draws are not shown
    recording_ = false;
    if (pixelSize != frame_.size() || frame_.empty()) {
        std::string why;
        if (!MakeFrame(pixelSize, why)) {
            Log::Warning("SoftRenderer: " + why);
            return;
        }
    }
    ToBytes(clear, clear_);
    std::swap(drawn_, previous_);
    drawn_.Clear();
    recording_ = true;
}

// Engine clip rectangles are from the lower-left corner and fractional; the picture's rows go down.
RectBlitter::Target SoftRenderer::TargetWithin(const Rect* clip) {
    PixelBuffer& into = DrawnInto();
    const glm::ivec2 s = into.size();
    RectBlitter::Target t{into.pixels(), into.pitch(), 0, 0, s.x, s.y};
    if (!clip) return t;
    const float height = static_cast<float>(s.y);
    t.clipX0 = std::max(0, Whole(std::floor(clip->xMin())));
    t.clipX1 = std::min(s.x, Whole(std::ceil(clip->xMax())));
    t.clipY0 = std::max(0, Whole(std::floor(height - clip->yMax())));
    t.clipY1 = std::min(s.y, Whole(std::ceil(height - clip->yMin())));
    return t;
}

// Whole pixels (rows down) and whole texels; false when a texel coordinate lies outside the picture,
// which only the triangle fill draws (clamped at the picture's edges).
bool SoftRenderer::ToBlitVertices(std::span<const RenderVertex> vertices, const RectBlitter::Source* source) {
    const float height = static_cast<float>(DrawnInto().size().y);
    bool inside = true;
    vertices_.clear();
    for (const RenderVertex& v : vertices) {
        RectBlitter::Vertex b{Whole(v.position.x), Whole(height - v.position.y), 0, 0, {}};
        ToBytes(v.color, b.rgba);
        if (source) {
            const float u = v.uv.x, t = 1.0f - v.uv.y;
            if (!(u >= 0.0f && t >= 0.0f && u <= 1.0f && t <= 1.0f)) inside = false;
            b.u = Whole(u * static_cast<float>(source->width));
            b.v = Whole(t * static_cast<float>(source->height));
        }
        vertices_.push_back(b);
    }
    return inside;
}

void SoftRenderer::DrawTriangles(std::span<const RenderVertex> vertices, std::span<const uint32_t> indices,
                                 const Texture* texture, const Rect* clip) {
    if (frame_.empty() || vertices.empty() || indices.size() < 3) return;
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) return;
    for (const RenderVertex& v : vertices) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
    }
    // A render texture's picture can change within the frame: the rest of it is drawn as it comes.
    if (recording_ && texture && texture->AsRenderTexture()) DrawRecorded(false);
    RectBlitter::Source source;
    const RectBlitter::Source* sampled = nullptr;
    if (texture && texture->hasPixels()) {
        source = {texture->pixels().data(), texture->width(), texture->height()};
        sampled = &source;
    } else if (const RenderTexture* drawnInto = texture ? texture->AsRenderTexture() : nullptr) {
        const PixelBuffer* picture = PictureOf(*drawnInto);
        if (!picture) return;  // nothing drawn into it yet: it shows nothing
        source = {picture->pixels(), picture->size().x, picture->size().y};
        sampled = &source;
    }
    indices_.clear();
    for (uint32_t i : indices) {
        if (i >= vertices.size()) return;  // a malformed mesh draws nothing rather than reading past it
        indices_.push_back(static_cast<int>(i));
    }
    indices_.resize(indices_.size() / 3 * 3);
    const bool texelsInside = ToBlitVertices(vertices, sampled);
    const RectBlitter::Target target = TargetWithin(clip);
    if (target.clipX0 >= target.clipX1 || target.clipY0 >= target.clipY1) return;
    if (recording_ && !target_) {
        drawn_.AddTriangles(vertices_, indices_, sampled, sampled ? texture->serial() : 0, texelsInside,
                            ClipOf(target));
        return;
    }
    DrawTrianglesNow(target, vertices_, indices_, sampled, texelsInside);
}

void SoftRenderer::DrawTrianglesNow(const RectBlitter::Target& target,
                                    std::span<const RectBlitter::Vertex> vertices,
                                    std::span<const int> indices, const RectBlitter::Source* source,
                                    bool texelsInside) {
    if (rectBlits_ && texelsInside && blitter_.Draw(target, vertices, indices, source)) return;
    TriangleFill::Draw(target, vertices, indices, source);
}

void SoftRenderer::DrawText(const TextDraw& text) {
    if (frame_.empty() || text.utf8.empty() || !text.font) return;
    if (text.clip && (text.clip->width <= 0.0f || text.clip->height <= 0.0f)) return;
    if (!std::isfinite(text.baselineLeft.x) || !std::isfinite(text.baselineLeft.y)) return;
    const RectBlitter::Target target = TargetWithin(text.clip);
    if (target.clipX0 >= target.clipX1 || target.clipY0 >= target.clipY1) return;
    if (recording_ && !target_) {
        PixelBox bounds;
        ForEachGlyph(text, [&](const Font::Glyph& glyph, int left, int top) {
            bounds = bounds.Joined({left, top, left + glyph.width, top + glyph.height});
        });
        drawn_.AddText(text.utf8, text.font, text.pixelSize, text.style, text.color, text.baselineLeft.x,
                       text.baselineLeft.y, ClipOf(target), bounds);
        return;
    }
    DrawGlyphs(text, target);
}

// Each glyph of the line with pixels, at its pen position as the text's layout measures it (advance
// plus kerning): its left column and top row in the picture.
template <typename Visit>
void SoftRenderer::ForEachGlyph(const TextDraw& text, Visit&& visit) {
    const float height = static_cast<float>(DrawnInto().size().y);
    const int baseline = Whole(std::round(height - text.baselineLeft.y));
    float pen = text.baselineLeft.x;
    char32_t previous = 0;
    for (size_t at = 0; at < text.utf8.size();) {
        const char32_t cp = NextCodePoint(text.utf8, at);
        pen += text.font->Kerning(previous, cp, text.pixelSize, text.style);
        previous = cp;
        const Font::Glyph* glyph = text.font->GlyphAt(cp, text.pixelSize, text.style);
        if (glyph && glyph->width > 0)
            visit(*glyph, Whole(std::round(pen)) + glyph->left, baseline - glyph->top);
        pen += text.font->Advance(cp, text.pixelSize, text.style);
    }
}

// Each glyph's coverage tinted by the colour and blended as a texel.
void SoftRenderer::DrawGlyphs(const TextDraw& text, const RectBlitter::Target& target) {
    uint8_t color[4];
    ToBytes(text.color, color);
    if (color[3] == 0) return;
    ForEachGlyph(text, [&](const Font::Glyph& glyph, int left, int top) {
        const int x0 = std::max(target.clipX0, left), x1 = std::min(target.clipX1, left + glyph.width);
        const int y0 = std::max(target.clipY0, top), y1 = std::min(target.clipY1, top + glyph.height);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* coverage =
                glyph.coverage.data() + static_cast<size_t>(y - top) * static_cast<size_t>(glyph.width);
            uint8_t* d = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.pitch);
            for (int x = x0; x < x1; ++x) {
                const uint8_t k = coverage[x - left];
                if (k == 0) continue;
                const uint8_t texel[4] = {255, 255, 255, k};
                pixelblend::Texel(d + static_cast<size_t>(x) * 4, texel, color);
            }
        }
    });
}

void SoftRenderer::EndFrame() {
    EndTarget();
    if (recording_) DrawRecorded(true);
}

// The frame's recorded draws drawn: only where they can differ from the last frame's, when that one is
// still in the picture (`keep`: these draws are the whole frame, to compare the next one with).
void SoftRenderer::DrawRecorded(bool keep) {
    recording_ = false;
    redrawn_ = 0;
    damage_.Reset(frame_.size());
    const bool comparable = changesOnly_ && previousValid_ && keep &&
                            std::memcmp(clear_, previousClear_, 4) == 0 && rectBlits_ == previousRectBlits_;
    if (comparable)
        drawn_.MarkChanges(previous_, matching_, damage_);
    else
        damage_.MarkAll();
    if (damage_.DamagedShare() > kRedrawAllShare) {
        Redraw({0, 0, frame_.size().x, frame_.size().y});
    } else {
        for (const PixelBox& box : damage_.Rectangles()) Redraw(box);
    }
    previousValid_ = keep;
    std::memcpy(previousClear_, clear_, 4);
    previousRectBlits_ = rectBlits_;
}

// The box cleared and every recorded draw that can touch it drawn again within it, in order.
void SoftRenderer::Redraw(const PixelBox& box) {
    redrawn_ += static_cast<size_t>(box.x1 - box.x0) * static_cast<size_t>(box.y1 - box.y0);
    const size_t pitch = static_cast<size_t>(frame_.pitch());
    RectBlitter::Clear(
        frame_.pixels() + static_cast<size_t>(box.y0) * pitch + static_cast<size_t>(box.x0) * 4,
        frame_.pitch(), box.x1 - box.x0, box.y1 - box.y0, clear_);
    for (size_t i = 0; i < drawn_.size(); ++i) {
        const DrawList::Draw& d = drawn_[i];
        if (!d.bounds.Overlaps(box)) continue;
        const PixelBox clip = d.clip.Within(box);
        const RectBlitter::Target target{frame_.pixels(), frame_.pitch(), clip.x0, clip.y0, clip.x1, clip.y1};
        if (d.text) {
            TextDraw text;
            text.utf8 = drawn_.TextOf(d);
            text.font = d.font;
            text.pixelSize = d.pixelSize;
            text.style = d.style;
            text.color = d.color;
            text.baselineLeft = {d.baselineX, d.baselineY};
            DrawGlyphs(text, target);
        } else {
            DrawTrianglesNow(target, drawn_.VerticesOf(d), drawn_.IndicesOf(d),
                             d.source.pixels ? &d.source : nullptr, d.texelsInside);
        }
    }
}

PixelBox SoftRenderer::ClipOf(const RectBlitter::Target& target) {
    return {target.clipX0, target.clipY0, target.clipX1, target.clipY1};
}

bool SoftRenderer::BeginTarget(const RenderTexture& target, const Color& clear) {
    if (frame_.empty() || target_ || !target.IsCreated()) return false;
    if (recording_) DrawRecorded(false);  // what the frame sampled so far must not see this pass
    auto [it, made] = pictures_.try_emplace(&target);
    if (made) {
        if (!it->second.Allocate(target.size())) {
            pictures_.erase(it);
            Log::Warning("SoftRenderer: no memory to draw into render texture " + target.name());
            return false;
        }
        target.Attach(*this);
    }
    target_ = &it->second;
    targetTexture_ = &target;
    uint8_t rgba[4];
    ToBytes(clear, rgba);
    RectBlitter::Clear(target_->pixels(), target_->pitch(), target_->size().x, target_->size().y, rgba);
    return true;
}

void SoftRenderer::EndTarget() {
    target_ = nullptr;
    targetTexture_ = nullptr;
}

// A render texture cannot be sampled while it is being drawn into.
const PixelBuffer* SoftRenderer::PictureOf(const RenderTexture& texture) const {
    if (&texture == targetTexture_) return nullptr;
    auto it = pictures_.find(&texture);
    return it == pictures_.end() ? nullptr : &it->second;
}

void SoftRenderer::OnRenderTextureDropped(const RenderTexture& texture) {
    if (targetTexture_ == &texture) EndTarget();
    pictures_.erase(&texture);
}

void SoftRenderer::DropRenderTextures() {
    EndTarget();
    for (auto& [texture, picture] : pictures_) texture->Detach(*this);
    pictures_.clear();
}

bool SoftRenderer::SavePng(const std::string& path, std::string& why) {
    if (frame_.empty()) {
        why = "no frame was drawn";
        return false;
    }
    return WritePng(path, frame_.size().x, frame_.size().y, frame_.pixels(), static_cast<size_t>(frame_.pitch()), why);
}

}  // namespace engine
