// A frame's draws kept for drawing later, and the comparison of two frames' draws.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Raw bytes mixed a word at a time: equal draws hash equal, and unequal ones almost never do (Same
// still compares them whole).
uint64_t Hash(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

template <typename T>
uint64_t HashOf(uint64_t h, const T& value) {
    return Hash(h, &value, sizeof value);
}

constexpr uint64_t kSeed = 0xcbf29ce484222325ull;

// Pixels are covered by their centres, so none at or past the largest corner.
PixelBox VertexBounds(std::span<const RectBlitter::Vertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return {};
    const RectBlitter::Vertex& first = vertices[static_cast<size_t>(indices[0])];
    PixelBox b{first.x, first.y, first.x, first.y};
    for (int i : indices) {
        const RectBlitter::Vertex& v = vertices[static_cast<size_t>(i)];
        b = {std::min(b.x0, v.x), std::min(b.y0, v.y), std::max(b.x1, v.x), std::max(b.y1, v.y)};
    }
    return b;
}

uint64_t HashClip(uint64_t h, const PixelBox& clip) {
    h = HashOf(h, clip.x0), h = HashOf(h, clip.y0);
    return HashOf(HashOf(h, clip.x1), clip.y1);
}

}  // namespace

void DrawList::Clear() {
    draws_.clear();
    vertices_.clear();
    indices_.clear();
    text_.clear();
}

void DrawList::AddTriangles(std::span<const RectBlitter::Vertex> vertices, std::span<const int> indices,
                            const RectBlitter::Source* source, uint64_t picture, bool texelsInside,
                            const PixelBox& clip) {
    Draw d;
    d.texelsInside = texelsInside;
    if (source) d.source = *source;
    d.picture = picture;
    d.clip = clip;
    d.bounds = VertexBounds(vertices, indices).Within(clip);
    d.first = static_cast<uint32_t>(vertices_.size());
    d.count = static_cast<uint32_t>(vertices.size());
    d.firstIndex = static_cast<uint32_t>(indices_.size());
    d.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    uint64_t h = HashClip(kSeed, clip);
    h = HashOf(HashOf(HashOf(HashOf(h, picture), d.source.width), d.source.height), texelsInside);
    h = Hash(h, vertices.data(), vertices.size_bytes());
    d.hash = Hash(h, indices.data(), indices.size_bytes());
    draws_.push_back(d);
}

void DrawList::AddText(std::string_view utf8, Font* font, int pixelSize, int style, const Color& color,
                       float baselineX, float baselineY, const PixelBox& clip, const PixelBox& bounds) {
    Draw d;
    d.text = true;
    d.clip = clip;
    d.bounds = bounds.Within(clip);
    d.first = static_cast<uint32_t>(text_.size());
    d.count = static_cast<uint32_t>(utf8.size());
    d.font = font;
    d.pixelSize = pixelSize;
    d.style = style;
    d.color = color;
    d.baselineX = baselineX;
    d.baselineY = baselineY;
    text_.insert(text_.end(), utf8.begin(), utf8.end());
    uint64_t h = HashOf(HashOf(HashOf(HashClip(kSeed, clip), font), pixelSize), style);
    h = HashOf(HashOf(HashOf(h, color), baselineX), baselineY);
    d.hash = Hash(h, utf8.data(), utf8.size());
    draws_.push_back(d);
}

std::span<const RectBlitter::Vertex> DrawList::VerticesOf(const Draw& d) const {
    return {vertices_.data() + d.first, d.count};
}

std::span<const int> DrawList::IndicesOf(const Draw& d) const {
    return {indices_.data() + d.firstIndex, d.indexCount};
}

std::string_view DrawList::TextOf(const Draw& d) const {
    return {text_.data() + d.first, d.count};
}

bool DrawList::Same(const Draw& a, const DrawList& other, const Draw& b) const {
    if (a.hash != b.hash || a.text != b.text || a.count != b.count || a.clip != b.clip) return false;
    if (a.text) {
        return a.font == b.font && a.pixelSize == b.pixelSize && a.style == b.style &&
               std::memcmp(&a.color, &b.color, sizeof a.color) == 0 && a.baselineX == b.baselineX &&
               a.baselineY == b.baselineY && TextOf(a) == other.TextOf(b);
    }
    const auto va = VerticesOf(a), vb = other.VerticesOf(b);
    const auto ia = IndicesOf(a), ib = other.IndicesOf(b);
    return a.picture == b.picture && a.texelsInside == b.texelsInside && a.source.width == b.source.width &&
           a.source.height == b.source.height && a.indexCount == b.indexCount &&
           std::memcmp(va.data(), vb.data(), va.size_bytes()) == 0 &&
           std::memcmp(ia.data(), ib.data(), ia.size_bytes()) == 0;
}

void DrawList::MarkChanges(const DrawList& before, MatchBuffers& buffers, DamageGrid& damage) const {
    IndexByHash(before, buffers);
    size_t next = 0;  // the first of `before`'s draws not matched or passed over yet
    for (const Draw& now : draws_) {
        const size_t match = FindMatch(now, before, buffers, next);
        if (match == kNone) {
            damage.Mark(now.bounds);
            continue;
        }
        for (; next < match; ++next) damage.Mark(before[next].bounds);
        next = match + 1;
    }
    for (; next < before.size(); ++next) damage.Mark(before[next].bounds);
}

// `before`'s draws sorted by hash, and for each how many of those before it have an equal hash among
// this frame's draws (those that may still be matched).
void DrawList::IndexByHash(const DrawList& before, MatchBuffers& b) const {
    b.hashes.clear();
    for (const Draw& d : draws_) b.hashes.push_back(d.hash);
    std::sort(b.hashes.begin(), b.hashes.end());
    b.byHash.clear();
    b.kept.assign(1, 0);
    for (uint32_t i = 0; i < before.size(); ++i) {
        b.byHash.push_back({before[i].hash, i});
        const bool mayMatch = std::binary_search(b.hashes.begin(), b.hashes.end(), before[i].hash);
        b.kept.push_back(b.kept.back() + (mayMatch ? 1 : 0));
    }
    std::sort(b.byHash.begin(), b.byHash.end());
}

// The first of `before`'s draws from `next` on that equals `now`, unless taking it would pass over more
// than a few draws that could still be matched (a draw moved far in the order is cheaper drawn again
// than all those it jumped over); kNone when there is none.
size_t DrawList::FindMatch(const Draw& now, const DrawList& before, const MatchBuffers& b,
                           size_t next) const {
    const std::pair<uint64_t, uint32_t> from{now.hash, static_cast<uint32_t>(next)};
    auto it = std::lower_bound(b.byHash.begin(), b.byHash.end(), from);
    for (; it != b.byHash.end() && it->first == now.hash; ++it) {
        if (b.kept[it->second] - b.kept[next] > kLookAhead) return kNone;
        if (Same(now, before, before[it->second])) return it->second;
    }
    return kNone;
}

}  // namespace engine
