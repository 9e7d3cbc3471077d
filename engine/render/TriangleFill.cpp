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
        : dx(bx - ax),
          dy(by - ay),
          value(dx * (py - ay) - dy * (px - ax)),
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

// Narrows the row's pixels [xs, xe) to those inside `e`, from its value at pixel x0's centre: the
// value falls by 2*dy a pixel, and a pixel is inside where value - bias is not negative.
void Narrow(const Edge& e, int x0, int& xs, int& xe) {
    const int64_t have = e.value - e.bias;
    if (e.dy == 0) {
        if (have < 0) xe = xs;
        return;
    }
    const int64_t step = 2 * e.dy;
    if (e.dy > 0) {
        if (have < 0) {
            xe = xs;
            return;
        }
        const int64_t last = x0 + have / step;
        if (last + 1 < xe) xe = static_cast<int>(last + 1);
        return;
    }
    if (have >= 0) return;
    const int64_t first = x0 + (-have + (-step) - 1) / (-step);
    if (first > xs) xs = static_cast<int>(std::min<int64_t>(first, xe));
}

// The quotient of a numerator that grows by `step` a pixel over `area`, kept without dividing at each
// pixel; only for numerators that stay non-negative, where it truncates as the division does.
struct Quotient {
    int64_t q, r, dq, dr, area;

    Quotient(int64_t n, int64_t step, int64_t d) : q(n / d), r(n % d), dq(step / d), dr(step % d), area(d) {
        if (dr < 0) {
            dr += area;
            dq -= 1;
        }
    }
    // Without a branch, the carry coming as often as not: `below` is -1 while r stays under the area.
    void Next() {
        const int64_t over = r + dr - area, below = over >> 63;
        r = over + (area & below);
        q += dq + 1 + below;
    }
};

// A row of texels of one colour whose quotients step and stay inside the picture (no clamping): the
// two quotients kept as one texel index, each carry added without a branch, so all stays in registers;
// the texels blended four pixels at a time.
void SteppedTexels(uint8_t* d, int count, Quotient tu, Quotient tv, const RectBlitter::Source& source,
                   const uint8_t m[4]) {
    const auto width = static_cast<int64_t>(source.width);
    const int64_t area = tu.area, uStep = tu.dq + 1, vStep = (tv.dq + 1) * width, lessWidth = -width;
    int64_t ru = tu.r, rv = tv.r, texel = tv.q * width + tu.q;
    const uint8_t* pixels = source.pixels;
    const auto next = [&] {
        const uint8_t* s = pixels + static_cast<size_t>(texel) * 4;
        const int64_t overU = ru + tu.dr - area, belowU = overU >> 63;  // -1 while under the area
        const int64_t overV = rv + tv.dr - area, belowV = overV >> 63;
        ru = overU + (area & belowU);
        rv = overV + (area & belowV);
        texel += uStep + belowU + vStep + (lessWidth & belowV);
        return s;
    };
    int x = 0;
    for (; x + 4 <= count; x += 4, d += 16) {
        const uint8_t* s[4];
        for (const uint8_t*& texelAt : s) texelAt = next();
        pixelblend::TexelQuad(d, s, m);
    }
    for (; x < count; ++x, d += 4) pixelblend::Texel(d, next(), m);
}

}  // namespace

void TriangleFill::Draw(const RectBlitter::Target& target, std::span<const Vertex> vertices,
                        std::span<const int> indices, const RectBlitter::Source* source) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex* corners[3] = {&vertices[static_cast<size_t>(indices[i])],
                                    &vertices[static_cast<size_t>(indices[i + 1])],
                                    &vertices[static_cast<size_t>(indices[i + 2])]};
        Triangle(target, corners, source);
    }
}

void TriangleFill::Triangle(const RectBlitter::Target& target, const Vertex* corners[3],
                            const RectBlitter::Source* source) {
    const Vertex* a = corners[0];
    const Vertex* b = corners[1];
    const Vertex* c = corners[2];
    int64_t area = 4 * (static_cast<int64_t>(b->x - a->x) * (c->y - a->y) -
                        static_cast<int64_t>(b->y - a->y) * (c->x - a->x));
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
    Corners k{a, b, c, {a->u, b->u, c->u}, {a->v, b->v, c->v}, area, oneColor, false};
    LowerTheLargest(k.u);
    LowerTheLargest(k.v);
    // Weights are never negative inside and sum to the area, so every texel lies among the corners'.
    const auto within = [](const int(&t)[3], int size) {
        return std::min({t[0], t[1], t[2]}) >= 0 && std::max({t[0], t[1], t[2]}) < size;
    };
    k.texelsInside = source && within(k.u, source->width) && within(k.v, source->height);
    uint8_t* row = target.pixels + static_cast<size_t>(y0) * static_cast<size_t>(target.pitch);
    for (int y = y0; y < y1; ++y, row += target.pitch) {
        int xs = x0, xe = x1;
        Narrow(facingA, x0, xs, xe);
        Narrow(facingB, x0, xs, xe);
        Narrow(facingC, x0, xs, xe);
        if (xs < xe) {
            const int64_t along = xs - x0;
            const int64_t wa = facingA.value - 2 * facingA.dy * along,
                          wb = facingB.value - 2 * facingB.dy * along,
                          wc = facingC.value - 2 * facingC.dy * along;
            const int64_t steps[3] = {-2 * facingA.dy, -2 * facingB.dy, -2 * facingC.dy};
            Span(row + static_cast<size_t>(xs) * 4, xe - xs, {wa, wb, wc}, steps, k, source);
        }
        facingA.value += 2 * facingA.dx;
        facingB.value += 2 * facingB.dx;
        facingC.value += 2 * facingC.dx;
    }
}

// One row's covered pixels from `d`, the corners' weights at the first and their steps a pixel.
void TriangleFill::Span(uint8_t* d, int count, Weights w, const int64_t steps[3], const Corners& k,
                        const RectBlitter::Source* source) {
    if (k.oneColor && !source) {
        pixelblend::SolidRun(d, static_cast<size_t>(count), k.a->rgba);
        return;
    }
    const int64_t last = count - 1;
    const auto numerator = [&](const int(&t)[3], int64_t at) {
        return (w.a + steps[0] * at) * t[0] + (w.b + steps[1] * at) * t[1] + (w.c + steps[2] * at) * t[2];
    };
    const int64_t uStep = steps[0] * k.u[0] + steps[1] * k.u[1] + steps[2] * k.u[2];
    const int64_t vStep = steps[0] * k.v[0] + steps[1] * k.v[1] + steps[2] * k.v[2];
    const bool stepped = source && numerator(k.u, 0) >= 0 && numerator(k.u, last) >= 0 &&
                         numerator(k.v, 0) >= 0 && numerator(k.v, last) >= 0;
    Quotient tu(stepped ? numerator(k.u, 0) : 0, uStep, k.area),
        tv(stepped ? numerator(k.v, 0) : 0, vStep, k.area);
    if (stepped && k.oneColor && k.texelsInside) {
        SteppedTexels(d, count, tu, tv, *source, k.a->rgba);
        return;
    }
    for (int x = 0; x < count; ++x, d += 4, w.a += steps[0], w.b += steps[1], w.c += steps[2]) {
        uint8_t color[4];
        if (k.oneColor) {
            std::memcpy(color, k.a->rgba, 4);
        } else {
            for (int i = 0; i < 4; ++i)
                color[i] = Mix(w.a, w.b, w.c, k.area, k.a->rgba[i], k.b->rgba[i], k.c->rgba[i]);
        }
        if (!source) {
            pixelblend::Solid(d, color);
            continue;
        }
        int64_t u, v;
        if (stepped) {
            u = tu.q;
            v = tv.q;
            tu.Next();
            tv.Next();
        } else {
            u = (w.a * k.u[0] + w.b * k.u[1] + w.c * k.u[2]) / k.area;
            v = (w.a * k.v[0] + w.b * k.v[1] + w.c * k.v[2]) / k.area;
        }
        const auto column = static_cast<size_t>(std::clamp<int64_t>(u, 0, source->width - 1));
        const auto line = static_cast<size_t>(std::clamp<int64_t>(v, 0, source->height - 1));
        pixelblend::Texel(d, source->pixels + (line * static_cast<size_t>(source->width) + column) * 4,
                          color);
    }
}

}  // namespace engine
