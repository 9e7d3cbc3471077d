// Rectangle blits that match the triangle fill. Two triangles of an axis-aligned rectangle
// cover exactly its pixels whose centres lie inside (corners are whole pixels, centres half ones, and
// the shared diagonal goes to one triangle by the top-left rule), and they interpolate texture
// coordinates along one axis each, so a texel column per pixel column and a texel row per row give the
// same picture. The blend formulas are the ones the triangle fill's blits use.
#include "engine/render/RectBlitter.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PixelBlend.h"

namespace engine {

namespace {

bool SameColor(const uint8_t* a, const uint8_t* b) {
    return std::memcmp(a, b, 4) == 0;
}

// The triangle fill interpolates toward the largest texel coordinate minus one.
void LowerTheLarger(int& a, int& b) {
    if (a == b) return;
    (a > b ? a : b) -= 1;
}

// The texel along one axis at the centre of pixel `i`, between texel `low` at edge `e0` and `high`
// at edge `e1` (pixel edges; the fill's half-pixel fixed point doubles them).
int TexelAt(int i, int e0, int e1, int low, int high) {
    const int64_t p = 2 * static_cast<int64_t>(i) + 1;
    const int64_t a = 2 * static_cast<int64_t>(e0);
    const int64_t b = 2 * static_cast<int64_t>(e1);
    return static_cast<int>((low * (b - p) + high * (p - a)) / (b - a));
}

uint32_t Load(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

}  // namespace

bool RectBlitter::Draw(const Target& target, std::span<const Vertex> vertices, std::span<const int> indices,
                       const Source* source) {
    if (!Collect(vertices, indices, source)) return false;
    for (const Quad& quad : quads_) {
        const int x0 = std::max(quad.x0, target.clipX0), x1 = std::min(quad.x1, target.clipX1);
        const int y0 = std::max(quad.y0, target.clipY0), y1 = std::min(quad.y1, target.clipY1);
        if (x0 >= x1 || y0 >= y1) continue;
        if (source)
            Copy(target, quad, *source, x0, y0, x1, y1);
        else
            Fill(target, quad, x0, y0, x1, y1);
    }
    return true;
}

void RectBlitter::Clear(uint8_t* pixels, int pitch, int width, int height, const uint8_t rgba[4]) {
    const uint32_t color = Load(rgba);
    for (int y = 0; y < height; ++y, pixels += pitch) {
        for (int x = 0; x < width; ++x) Store(pixels + 4 * x, color);
    }
}

bool RectBlitter::Collect(std::span<const Vertex> vertices, std::span<const int> indices,
                          const Source* source) {
    quads_.clear();
    if (indices.empty() || indices.size() % 6 != 0) return false;
    for (size_t i = 0; i < indices.size(); i += 6) {
        const Vertex* corners[6];
        for (size_t k = 0; k < 6; ++k) corners[k] = &vertices[static_cast<size_t>(indices[i + k])];
        Quad quad;
        if (!MakeQuad(corners, source, quad)) return false;
        quads_.push_back(quad);
    }
    return true;
}

// Two triangles make one rectangle when all six corners sit on its four, each triangle takes three
// different ones and the corners they leave out are opposite (so they share the diagonal).
bool RectBlitter::MakeQuad(const Vertex* corners[6], const Source* source, Quad& quad) {
    quad.x0 = quad.x1 = corners[0]->x;
    quad.y0 = quad.y1 = corners[0]->y;
    for (int k = 1; k < 6; ++k) {
        if (!SameColor(corners[k]->rgba, corners[0]->rgba)) return false;
        quad.x0 = std::min(quad.x0, corners[k]->x);
        quad.x1 = std::max(quad.x1, corners[k]->x);
        quad.y0 = std::min(quad.y0, corners[k]->y);
        quad.y1 = std::max(quad.y1, corners[k]->y);
    }
    if (quad.x0 == quad.x1 || quad.y0 == quad.y1) return false;
    int left[2] = {0, 0};  // the texel coordinate at each side, and whether it was seen
    int right[2] = {0, 0}, top[2] = {0, 0}, bottom[2] = {0, 0};
    int sums[2] = {0, 0}, seen[2] = {0, 0};
    for (int k = 0; k < 6; ++k) {
        const Vertex& c = *corners[k];
        const bool atRight = c.x == quad.x1, atBottom = c.y == quad.y1;
        if (!atRight && c.x != quad.x0) return false;
        if (!atBottom && c.y != quad.y0) return false;
        const int corner = (atRight ? 1 : 0) | (atBottom ? 2 : 0);
        const int triangle = k / 3;
        if (seen[triangle] & (1 << corner)) return false;
        seen[triangle] |= 1 << corner;
        sums[triangle] += corner;
        int* u = atRight ? right : left;
        int* v = atBottom ? bottom : top;
        if (source && ((u[1] && u[0] != c.u) || (v[1] && v[0] != c.v))) return false;
        u[0] = c.u;
        v[0] = c.v;
        u[1] = v[1] = 1;
    }
    if (((6 - sums[0]) ^ (6 - sums[1])) != 3) return false;
    std::memcpy(quad.rgba, corners[0]->rgba, 4);
    quad.uLeft = left[0];
    quad.uRight = right[0];
    quad.vTop = top[0];
    quad.vBottom = bottom[0];
    LowerTheLarger(quad.uLeft, quad.uRight);
    LowerTheLarger(quad.vTop, quad.vBottom);
    if (!source) return true;
    const auto inside = [](int a, int b, int size) { return std::min(a, b) >= 0 && std::max(a, b) < size; };
    return inside(quad.uLeft, quad.uRight, source->width) && inside(quad.vTop, quad.vBottom, source->height);
}

// The triangle fill's solid blend (pixelblend::Solid), a row at a time.
void RectBlitter::Fill(const Target& target, const Quad& quad, int x0, int y0, int x1, int y1) {
    if (quad.rgba[3] == 0) return;
    const size_t width = static_cast<size_t>(x1 - x0);
    uint8_t* row = target.pixels + static_cast<size_t>(y0) * static_cast<size_t>(target.pitch) +
                   static_cast<size_t>(x0) * 4;
    for (int y = y0; y < y1; ++y, row += target.pitch) pixelblend::SolidRun(row, width, quad.rgba);
}

// The triangle fill's per-pixel blit (pixelblend::Texel), with a texel column per pixel column
// worked out once; untinted quads (most pictures) copy runs of consecutive texel columns a block of
// texels at a time, the others blend four pixels at a time.
void RectBlitter::Copy(const Target& target, const Quad& quad, const Source& source, int x0, int y0, int x1,
                       int y1) {
    columns_.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns_[static_cast<size_t>(x - x0)] = TexelAt(x, quad.x0, quad.x1, quad.uLeft, quad.uRight) * 4;
    const uint8_t* m = quad.rgba;
    const bool plain = m[0] == 255 && m[1] == 255 && m[2] == 255 && m[3] == 255;
    // Runs pay only when long: a magnified picture repeats its columns.
    const bool runs = plain && FindRuns() * 8 <= columns_.size();
    const size_t sourcePitch = static_cast<size_t>(source.width) * 4;
    uint8_t* row = target.pixels + static_cast<size_t>(y0) * static_cast<size_t>(target.pitch) +
                   static_cast<size_t>(x0) * 4;
    for (int y = y0; y < y1; ++y, row += target.pitch) {
        const uint8_t* texels =
            source.pixels +
            static_cast<size_t>(TexelAt(y, quad.y0, quad.y1, quad.vTop, quad.vBottom)) * sourcePitch;
        if (runs) {
            for (const Run& run : runs_)
                pixelblend::PlainTexelRun(row + 4 * run.first, texels + columns_[run.first], run.count);
        } else {
            BlendColumns(row, texels, m);
        }
    }
}

// The row's texels at their columns over the row from `d`, four pixels at a time.
void RectBlitter::BlendColumns(uint8_t* d, const uint8_t* texels, const uint8_t m[4]) const {
    const size_t n = columns_.size();
    size_t i = 0;
    for (; i + 4 <= n; i += 4, d += 16) {
        const uint8_t* s[4] = {texels + columns_[i], texels + columns_[i + 1], texels + columns_[i + 2],
                               texels + columns_[i + 3]};
        pixelblend::TexelQuad(d, s, m);
    }
    for (; i < n; ++i, d += 4) pixelblend::Texel(d, texels + columns_[i], m);
}

// Runs of pixel columns whose texel columns follow one another, in order; answers how many.
size_t RectBlitter::FindRuns() {
    runs_.clear();
    const size_t n = columns_.size();
    for (size_t first = 0; first < n;) {
        size_t end = first + 1;
        while (end < n && columns_[end] == columns_[end - 1] + 4) ++end;
        runs_.push_back({first, end - first});
        first = end;
    }
    return runs_.size();
}

}  // namespace engine
