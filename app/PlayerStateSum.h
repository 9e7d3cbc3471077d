// The player-state checksum of a run: a 64-bit FNV-1a hash of the player record's save text as it
// stands (what a save now would write under the player key), so that two runs agree exactly when
// their saves would.
#pragma once

#include <cstdint>
#include <string_view>

class PlayerStateSum {
public:
    // The hash of the current player record; the hash of no text before the record exists.
    static uint64_t Now();
    static uint64_t Of(std::string_view text);
};
