// The parts of a frame that must be drawn again, kept as square tiles and handed out as rectangles:
// a row of damaged tiles is one rectangle, grown downward while the rows below damage the same span.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Whole pixels, half-open, rows down.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool operator==(const PixelBox&) const = default;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    bool Overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelBox Within(const PixelBox& o) const;
    // The smallest box holding both (an empty one holds nothing).
    PixelBox Joined(const PixelBox& o) const;
};

class DamageGrid {
public:
    static constexpr int kTile = 32;

    // Nothing damaged, over a frame of `size` pixels.
    void Reset(glm::ivec2 size);
    void Mark(const PixelBox& box);
    void MarkAll();
    // The share of the frame's tiles damaged, 0 to 1.
    float DamagedShare() const;
    // The damaged pixels as rectangles inside the frame that do not overlap; valid until the next call.
    const std::vector<PixelBox>& Rectangles();

private:
    size_t GrowOrAdd(const PixelBox& span);

    glm::ivec2 size_{0};
    int columns_ = 0, rows_ = 0, damaged_ = 0;
    std::vector<uint8_t> tiles_;  // kept between frames: a steady frame allocates nothing
    std::vector<PixelBox> rectangles_;
    std::vector<size_t> openAbove_, openHere_;  // rectangles ending on the row above, and on this one
};

}  // namespace engine
