// The draws of one frame as the software renderer keeps them before drawing: each draw's vertices or
// text, what it samples and the pixels it can touch, so that a frame can be compared with the one
// before draw by draw and only the pixels that can differ drawn again.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DamageGrid.h"
#include "engine/render/RectBlitter.h"

namespace engine {

class Font;

class DrawList {
public:
    struct Draw {
        bool text = false;
        bool texelsInside = false;      // triangles: every texel coordinate inside the picture
        RectBlitter::Source source{};   // triangles: the sampled pixels, null when coloured only
        uint64_t picture = 0;           // the sampled picture's serial, 0 for none
        PixelBox clip;                  // the target's clip
        PixelBox bounds;                // every pixel the draw can touch, within the clip
        uint32_t first = 0, count = 0;  // vertices, or bytes of text
        uint32_t firstIndex = 0, indexCount = 0;
        Font* font = nullptr;  // text
        int pixelSize = 0, style = 0;
        Color color;
        float baselineX = 0.0f, baselineY = 0.0f;
        uint64_t hash = 0;  // of everything above that says what the draw puts where
    };

    void Clear();
    void AddTriangles(std::span<const RectBlitter::Vertex> vertices, std::span<const int> indices,
                      const RectBlitter::Source* source, uint64_t picture, bool texelsInside,
                      const PixelBox& clip);
    // `bounds`: the pixels its glyphs can cover, as the caller measured them.
    void AddText(std::string_view utf8, Font* font, int pixelSize, int style, const Color& color,
                 float baselineX, float baselineY, const PixelBox& clip, const PixelBox& bounds);

    size_t size() const { return draws_.size(); }
    const Draw& operator[](size_t i) const { return draws_[i]; }
    std::span<const RectBlitter::Vertex> VerticesOf(const Draw& d) const;
    std::span<const int> IndicesOf(const Draw& d) const;
    std::string_view TextOf(const Draw& d) const;

    // MarkChanges' working space, kept by its caller from frame to frame so that a steady frame
    // allocates nothing: this frame's hashes sorted, the other's draws by hash, and how many of its
    // draws up to each could be matched.
    struct MatchBuffers {
        std::vector<uint64_t> hashes;
        std::vector<std::pair<uint64_t, uint32_t>> byHash;
        std::vector<uint32_t> kept;
    };
    // Marks in `damage` every pixel where this frame's draws can leave something else than `before`'s
    // did: draws are matched in order (each with the next equal one, passing over a few others that
    // could still be matched at most), and the bounds of every draw left unmatched in either frame are
    // damaged. Outside them the same draws, in the same order, cover every pixel.
    void MarkChanges(const DrawList& before, MatchBuffers& buffers, DamageGrid& damage) const;

private:
    static constexpr uint32_t kLookAhead = 16;
    static constexpr size_t kNone = static_cast<size_t>(-1);
    bool Same(const Draw& a, const DrawList& other, const Draw& b) const;
    void IndexByHash(const DrawList& before, MatchBuffers& buffers) const;
    size_t FindMatch(const Draw& now, const DrawList& before, const MatchBuffers& buffers, size_t next) const;

    std::vector<Draw> draws_;  // all kept between frames: a steady frame allocates nothing
    std::vector<RectBlitter::Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<char> text_;
};

}  // namespace engine
