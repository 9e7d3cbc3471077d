// Damaged tiles marked by boxes and read back as rectangles.
#include "engine/render/DamageGrid.h"

#include <algorithm>

namespace engine {

PixelBox PixelBox::Within(const PixelBox& o) const {
    // Boxes that do not meet need no case of their own: x from 0 to 10 within 20 to 30 gives x0 =
    // 20 and x1 = 10, which empty() reports as empty.
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox PixelBox::Joined(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

void DamageGrid::Reset(glm::ivec2 size) {
    size_ = {std::max(size.x, 0), std::max(size.y, 0)};
    // Rounded up so a partial tile at the edge counts: 750 pixels make 781 / 32 = 24 columns, the
    // last one 14 pixels wide.
    columns_ = (size_.x + kTile - 1) / kTile;
    rows_ = (size_.y + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    damaged_ = 0;
}

void DamageGrid::Mark(const PixelBox& box) {
    // Cutting to the frame first keeps the tile indices in range and the coordinates non-negative,
    // so the divisions below round down.
    const PixelBox in = box.Within({0, 0, size_.x, size_.y});
    if (in.empty()) return;
    // x1 and y1 are exclusive, hence the - 1: a box from 0 to 32 touches tile 0 alone.
    const int c1 = (in.x1 - 1) / kTile, r1 = (in.y1 - 1) / kTile;
    for (int r = in.y0 / kTile; r <= r1; ++r) {
        uint8_t* row = tiles_.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
        for (int c = in.x0 / kTile; c <= c1; ++c) {
            // A tile holds 0 or 1, so it is counted only the first time it is marked.
            damaged_ += 1 - row[c];
            row[c] = 1;
        }
    }
}

void DamageGrid::MarkAll() {
    Mark({0, 0, size_.x, size_.y});
}

float DamageGrid::DamagedShare() const {
    return tiles_.empty() ? 0.0f : static_cast<float>(damaged_) / static_cast<float>(tiles_.size());
}

const std::vector<PixelBox>& DamageGrid::Rectangles() {
    rectangles_.clear();
    // These are indices into the list just emptied, so they must go with it.
    openAbove_.clear();
    for (int r = 0; r < rows_; ++r) {
        openHere_.clear();
        const uint8_t* row = tiles_.data() + static_cast<size_t>(r) * static_cast<size_t>(columns_);
        for (int c = 0; c < columns_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < columns_ && row[end]) ++end;
            const PixelBox span{c * kTile, r * kTile, std::min(end * kTile, size_.x),
                                std::min((r + 1) * kTile, size_.y)};
            openHere_.push_back(GrowOrAdd(span));
            c = end;
        }
        // An undamaged row leaves this list empty, so no rectangle grows across a gap.
        std::swap(openAbove_, openHere_);
    }
    return rectangles_;
}

// The rectangle ending on the row above with the same span grows down over `span`; else `span` is new.
size_t DamageGrid::GrowOrAdd(const PixelBox& span) {
    for (size_t i : openAbove_) {
        PixelBox& above = rectangles_[i];
        // Both ends must match: a span 0 to 64 above one of 0 to 96 starts a new rectangle, which
        // keeps each one exact.
        if (above.x0 == span.x0 && above.x1 == span.x1) {
            above.y1 = span.y1;
            return i;
        }
    }
    rectangles_.push_back(span);
    return rectangles_.size() - 1;
}

}  // namespace engine
