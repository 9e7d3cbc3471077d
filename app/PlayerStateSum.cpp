// The player-state checksum over the save text.
#include "app/PlayerStateSum.h"

#include "data/player/PlayerData.h"
#include "data/player/PlayerSaveJson.h"

// Folds the text into a running hash one byte at a time; Now passes it the record's save text, or
// empty text when there is no record.
uint64_t PlayerStateSum::Of(std::string_view text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        // Without the cast, a signed char above 0x7f would sign-extend and change the upper bits
        // too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t PlayerStateSum::Now() {
    if (!PlayerData::HasInstance()) return Of({});
    const PlayerProperty* info = PlayerData::Instance().Info();
    return info ? Of(PlayerSaveJson::Write(*info)) : Of({});
}
