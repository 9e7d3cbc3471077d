// The software renderer's triangle fill: every pixel whose centre lies inside a triangle (edges shared
// by two triangles go to one of them), its colour and texel interpolated from the corners at that
// centre, blended as the rectangle blits blend, so an axis-aligned quad fills exactly as it blits.
#pragma once

#include <cstdint>
#include <span>

#include "engine/render/RectBlitter.h"

namespace engine {

class TriangleFill {
public:
    // Draws the index triples into the target's clip rectangle, sampling `source` when there is one.
    // Indices must lie inside `vertices`.
    static void Draw(const RectBlitter::Target& target, std::span<const RectBlitter::Vertex> vertices,
                     std::span<const int> indices, const RectBlitter::Source* source);

private:
    // What every pixel of one triangle reads: its corners (in counter-clockwise order), their texel
    // coordinates as the fill takes them, twice the area in doubled coordinates, one colour or not,
    // and whether those texels all lie inside the picture.
    struct Corners {
        const RectBlitter::Vertex *a, *b, *c;
        int u[3], v[3];
        int64_t area;
        bool oneColor;
        bool texelsInside;
    };
    struct Weights {
        int64_t a, b, c;
    };
    static void Triangle(const RectBlitter::Target& target, const RectBlitter::Vertex* corners[3],
                         const RectBlitter::Source* source);
    static void Span(uint8_t* d, int count, Weights w, const int64_t steps[3], const Corners& k,
                     const RectBlitter::Source* source);
};

}  // namespace engine
