// The rich-text tags of interface texts: <color=#RRGGBB[AA]> or <color=name>, <size=N>, <b> and <i>,
// each closed by its </tag>. Parsing strips the tags and gives the styled spans of what is left; text
// that only looks like a tag (unknown name, bad value) stays as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct RichSpan {
    size_t begin = 0;  // byte range in the plain text
    size_t end = 0;
    bool hasColor = false;
    Color color;
    int size = 0;      // 0: the text's own size
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    // `plain` receives the text without tags, `spans` its styled pieces in order, covering all of it
    // (both are cleared first and reuse their storage). Without `rich` the text is one plain span.
    static void Parse(std::string_view text, bool rich, std::string& plain, std::vector<RichSpan>& spans);
    // The text without its tags.
    static std::string Strip(std::string_view text);
};

}  // namespace engine
