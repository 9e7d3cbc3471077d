// Triangles by edge functions in doubled coordinates: corners are whole pixels (even), pixel centres
// odd, so a centre lies on an edge only where a tie rule decides. Texels interpolate toward the
// largest coordinate minus one along each axis, as the rectangle blits take them.
#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cstring>

#include "engine/render/PixelBlend.h"

namespace engine {

namespace {

using Vertex = RectBlitter::Vertex;

struct Edge {
    int64_t dx, dy;  // b - a, doubled
    int64_t value;   // at the first pixel centre of the row being walked
    int64_t bias;    // 0 when a centre on the edge is inside, 1 when not

    Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py)
        : dx(bx - ax), dy(by - ay), value(dx * (py - ay) - dy * (px - ax)),
          bias((dy > 0 || (dy == 0 && dx < 0)) ? 0 : 1) {}
};

// Per axis, the corners at the largest coordinate take one less (when the corners differ at all).
void LowerTheLargest(int (&t)[3]) {
    const int high = std::max({t[0], t[1], t[2]});
    if (high == std::min({t[0], t[1], t[2]})) return;
    for (int& v : t)
        if (v == high) v -= 1;
}

uint8_t Mix(int64_t wa, int64_t wb, int64_t wc, int64_t area, uint8_t a, uint8_t b, uint8_t c) {
    return static_cast<uint8_t>((wa * a + wb * b + wc * c) / area);
}

}  // namespace

void TriangleFill::Draw(const RectBlitter::Target& target, std::span<const Vertex> vertices, std::span<const int> indices,
                        const RectBlitter::Source* source) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex* corners[3] = {&vertices[static_cast<size_t>(indices[i])],
                                    &vertices[static_cast<size_t>(indices[i + 1])],
                                    &vertices[static_cast<size_t>(indices[i + 2])]};
        Triangle(target, corners, source);
    }
}

void TriangleFill::Triangle(const RectBlitter::Target& target, const Vertex* corners[3], const RectBlitter::Source* source) {
    const Vertex* a = corners[0];
    const Vertex* b = corners[1];
    const Vertex* c = corners[2];
    int64_t area = 4 * (static_cast<int64_t>(b->x - a->x) * (c->y - a->y) - static_cast<int64_t>(b->y - a->y) * (c->x - a->x));
    if (area == 0) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const int x0 = std::max(target.clipX0, std::min({a->x, b->x, c->x}));
    const int x1 = std::min(target.clipX1, std::max({a->x, b->x, c->x}));
    const int y0 = std::max(target.clipY0, std::min({a->y, b->y, c->y}));
    const int y1 = std::min(target.clipY1, std::max({a->y, b->y, c->y}));
    if (x0 >= x1 || y0 >= y1) return;
    const int64_t px = 2 * static_cast<int64_t>(x0) + 1, py = 2 * static_cast<int64_t>(y0) + 1;
    // The edge facing each corner: its value is that corner's weight.
    Edge facingA(2 * b->x, 2 * b->y, 2 * c->x, 2 * c->y, px, py);
    Edge facingB(2 * c->x, 2 * c->y, 2 * a->x, 2 * a->y, px, py);
    Edge facingC(2 * a->x, 2 * a->y, 2 * b->x, 2 * b->y, px, py);
    const bool oneColor = std::memcmp(a->rgba, b->rgba, 4) == 0 && std::memcmp(a->rgba, c->rgba, 4) == 0;
    int u[3] = {a->u, b->u, c->u}, v[3] = {a->v, b->v, c->v};
    LowerTheLargest(u);
    LowerTheLargest(v);
    uint8_t* row = target.pixels + static_cast<size_t>(y0) * static_cast<size_t>(target.pitch);
    for (int y = y0; y < y1; ++y, row += target.pitch) {
        int64_t wa = facingA.value, wb = facingB.value, wc = facingC.value;
        for (int x = x0; x < x1; ++x, wa -= 2 * facingA.dy, wb -= 2 * facingB.dy, wc -= 2 * facingC.dy) {
            if (wa - facingA.bias < 0 || wb - facingB.bias < 0 || wc - facingC.bias < 0) continue;
            uint8_t color[4];
            if (oneColor) {
                std::memcpy(color, a->rgba, 4);
            } else {
                for (int k = 0; k < 4; ++k) color[k] = Mix(wa, wb, wc, area, a->rgba[k], b->rgba[k], c->rgba[k]);
            }
            uint8_t* d = row + static_cast<size_t>(x) * 4;
            if (!source) {
                pixelblend::Solid(d, color);
                continue;
            }
            const int64_t tu = (wa * u[0] + wb * u[1] + wc * u[2]) / area;
            const int64_t tv = (wa * v[0] + wb * v[1] + wc * v[2]) / area;
            const auto column = static_cast<size_t>(std::clamp<int64_t>(tu, 0, source->width - 1));
            const auto line = static_cast<size_t>(std::clamp<int64_t>(tv, 0, source->height - 1));
            pixelblend::Texel(d, source->pixels + (line * static_cast<size_t>(source->width) + column) * 4, color);
        }
        facingA.value += 2 * facingA.dx;
        facingB.value += 2 * facingB.dx;
        facingC.value += 2 * facingC.dx;
    }
}

}  // namespace engine
