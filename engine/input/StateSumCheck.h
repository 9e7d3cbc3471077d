// Compares a replay's player-state checksums with the stream recorded with its session, frame by
// frame, and keeps the first frame where they differ (a recording from an older build says where it
// stops replaying). A recorded sum holds from its frame until the next one in the stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/TouchScript.h"

namespace engine {

class StateSumCheck {
public:
    struct Difference {
        int64_t frame = 0;
        uint64_t recorded = 0;
        uint64_t replayed = 0;
    };

    // `recorded` in frame order; frames after `lastFrame` (the session's end) are not compared.
    StateSumCheck(std::vector<StateSum> recorded, int64_t lastFrame)
        : recorded_(std::move(recorded)), lastFrame_(lastFrame) {}

    // The replay's sum at the end of `frame` (frames in increasing order). False once a difference is
    // found, from that frame on; frames before the stream's first entry have nothing to compare.
    bool Note(int64_t frame, uint64_t sum);

    const std::optional<Difference>& firstDifference() const { return first_; }

private:
    std::vector<StateSum> recorded_;
    int64_t lastFrame_ = 0;
    size_t next_ = 0;  // the first recorded entry after the one in force
    std::optional<Difference> first_;
};

}  // namespace engine
