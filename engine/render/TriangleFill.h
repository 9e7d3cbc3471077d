// The software renderer's triangle fill: every pixel whose centre lies inside a triangle (edges shared
// by two triangles go to one of them), its colour and texel interpolated from the corners at that
// centre, blended as the rectangle blits blend, so an axis-aligned quad fills exactly as it blits.
#pragma once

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
    static void Triangle(const RectBlitter::Target& target, const RectBlitter::Vertex* corners[3],
                         const RectBlitter::Source* source);
};

}  // namespace engine
