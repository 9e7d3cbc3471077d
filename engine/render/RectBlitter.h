// Axis-aligned quads written straight into an RGBA32 frame, pixel for pixel as the triangle fill
// (TriangleFill) draws their two triangles (the same covered pixels, texel per pixel and blend
// arithmetic), without its per-pixel coverage tests and interpolation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class RectBlitter {
public:
    // A vertex as the software renderer keeps it: whole pixels (y down) and whole texels.
    struct Vertex {
        int x = 0;
        int y = 0;
        int u = 0;
        int v = 0;
        uint8_t rgba[4] = {255, 255, 255, 255};
    };
    // The frame's pixels and its clip rectangle (half-open, inside the frame).
    struct Target {
        uint8_t* pixels = nullptr;
        int pitch = 0;
        int clipX0 = 0;
        int clipY0 = 0;
        int clipX1 = 0;
        int clipY1 = 0;
    };
    // RGBA bytes, rows top first, `width * 4` bytes a row.
    struct Source {
        const uint8_t* pixels = nullptr;
        int width = 0;
        int height = 0;
    };

    // Draws the index triples (taken two by two) as rectangles when every pair is one axis-aligned
    // rectangle of one colour whose texture coordinates run along its axes, inside `source` when there
    // is one; otherwise draws nothing and answers false, for the triangle fill to draw them.
    bool Draw(const Target& target, std::span<const Vertex> vertices, std::span<const int> indices,
              const Source* source);
    // Every pixel of the frame (`width` x `height`) set to `rgba`, as a clear sets it.
    static void Clear(uint8_t* pixels, int pitch, int width, int height, const uint8_t rgba[4]);

private:
    struct Quad {
        int x0, y0, x1, y1;  // covered pixels, half-open, before clipping
        // Texels at the left and right, top and bottom corners, as the triangle fill adjusts them.
        int uLeft, uRight, vTop, vBottom;
        uint8_t rgba[4];
    };
    bool Collect(std::span<const Vertex> vertices, std::span<const int> indices, const Source* source);
    static bool MakeQuad(const Vertex* corners[6], const Source* source, Quad& quad);
    static void Fill(const Target& target, const Quad& quad, int x0, int y0, int x1, int y1);
    void Copy(const Target& target, const Quad& quad, const Source& source, int x0, int y0, int x1, int y1);

    void BlendColumns(uint8_t* d, const uint8_t* texels, const uint8_t m[4]) const;
    size_t FindRuns();

    struct Run {
        size_t first, count;
    };
    std::vector<Quad> quads_;  // kept between draws: a steady frame allocates nothing
    std::vector<int> columns_;
    std::vector<Run> runs_;
};

}  // namespace engine
