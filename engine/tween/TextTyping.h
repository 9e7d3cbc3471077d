// The text a typing tween shows part-way: the first characters of the end text (rich-text tags whole,
// taking no time, and closed again), followed by the rest of the start text or scramble characters.
// Characters are counted as UTF-8 code points.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/tween/TweenTypes.h"

namespace engine {

class TextTyping {
public:
    // Characters that take typing time: code points, without the tags when richText.
    static int VisibleCount(std::string_view text, bool richText);

    // Writes into `out` (its storage is reused) the text with `typed` characters of `end` typed over
    // `start`. `pick` draws an index below its argument, for the scramble characters.
    template <class Pick>
    static void Compose(std::string& out, std::string_view start, std::string_view end, int typed, bool richText,
                        ScrambleMode scramble, std::string_view customChars, Pick&& pick) {
        out.clear();
        const int endCount = VisibleCount(end, richText);
        if (typed >= endCount) {
            out.append(end);  // the finished text is the end text exactly, trailing tags included
            return;
        }
        AppendTyped(out, end, typed, richText);
        const int rest = endCount - std::min(typed, endCount);
        if (scramble == ScrambleMode::None) {
            AppendStartTail(out, start, typed, rest, richText);
            return;
        }
        const std::string_view chars = ScrambleChars(scramble, customChars);
        const int choices = VisibleCount(chars, false);
        for (int i = 0; i < rest && choices > 0; ++i) AppendCodePoint(out, chars, pick(choices));
    }

    // Length in bytes of the rich-text tag at text[pos] ("<b>", "</color>", "<size=40>"...), 0 if none.
    static size_t TagLength(std::string_view text, size_t pos, std::string_view* name, bool* closing);
    static size_t CodePointLength(unsigned char lead);

private:
    // Appends `typed` visible characters of `end`, closing the tags left open.
    static void AppendTyped(std::string& out, std::string_view end, int typed, bool richText);
    static void AppendStartTail(std::string& out, std::string_view start, int from, int count, bool richText);
    static void AppendCodePoint(std::string& out, std::string_view chars, int index);
    static std::string_view ScrambleChars(ScrambleMode mode, std::string_view custom);
};

}  // namespace engine
