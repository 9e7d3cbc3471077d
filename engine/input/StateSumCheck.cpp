// The replay's checksum comparison.
#include "engine/input/StateSumCheck.h"

namespace engine {

bool StateSumCheck::Note(int64_t frame, uint64_t sum) {
    if (first_) return false;
    if (frame > lastFrame_) return true;
    while (next_ < recorded_.size() && recorded_[next_].frame <= frame) ++next_;
    if (next_ == 0) return true;
    // The entry in force is the one before next_: with entries at frames 1 and 5, frame 3 is
    // compared with the first.
    const uint64_t expected = recorded_[next_ - 1].sum;
    if (expected == sum) return true;
    first_ = Difference{frame, expected, sum};
    return false;
}

}  // namespace engine
