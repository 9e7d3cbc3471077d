// Log tags: an id, a name and the rich-text colour and size a tagged error is wrapped in.
#pragma once

#include <string>

struct LogTag {
    int tagID = 0;
    std::string tagName;
    std::string tagColor;
    int tagSize = 0;
};

// Ids of the log tags.
struct LogType {
    static constexpr int Default = 0;
    static constexpr int UI = 1;
    static constexpr int Net = 2;
    static constexpr int Skill = 3;
    static constexpr int Sync = 4;
    static constexpr int Battle = 5;
    static constexpr int Res = 6;
    static constexpr int Pay = 7;
    static constexpr int AutoTest = 8;
    static constexpr int SceneObjectCreate = 9;
    static constexpr int Update = 10;
    static constexpr int Match = 11;
    static constexpr int AI = 12;
};
