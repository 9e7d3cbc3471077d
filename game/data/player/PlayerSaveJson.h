// The save's text: PlayerProperty as one JSON object ("GraduatesNums" first, then the members in their
// order), every character outside printable ASCII escaped as \uXXXX, decimals as exact plain numbers.
// Reading keeps the record's defaults for absent members and skips unknown ones; anything unreadable
// (bad JSON, a wrong type, a missing record inside a map or list) fails the whole read.
#pragma once

#include <string>
#include <string_view>

#include "data/player/PlayerProperty.h"

class PlayerSaveJson {
public:
    static std::string Write(const PlayerProperty& info);
    // On failure `info` is left as it was and `error` names the first problem.
    static bool Read(std::string_view text, PlayerProperty& info, std::string& error);

    // Appends `utf8` as a JSON string literal; malformed UTF-8 is written as U+FFFD.
    static void AppendString(std::string& out, std::string_view utf8);
};
