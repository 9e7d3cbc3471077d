// Partial texts of typing tweens, written into a reused buffer.
#include "engine/tween/TextTyping.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// Measures and cuts UTF-8 text for typing, treating a few known tags as taking no time. TagLength
// and CodePointLength are the two steps by which the scanning methods advance, so counting and
// cutting agree on what one character is. The Append methods add to the buffer they are given and
// do not clear it.
constexpr std::array<std::string_view, 4> kTagNames = {"b", "i", "color", "size"};
constexpr size_t kMaxOpenTags = 16;

bool IsKnownTag(std::string_view name) {
    return std::find(kTagNames.begin(), kTagNames.end(), name) != kTagNames.end();
}
}  // namespace

// The high bits of a UTF-8 lead byte give the length: 0xE2 matches the third test and yields 3.
// The result can reach past the end of a truncated text, so callers that cut text limit it to the
// bytes left.
size_t TextTyping::CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation byte counts as one character
}

// Returns the tag's length with its brackets, or 0 when no known tag starts at pos; the outputs
// are written only on success. For "<color=red>" the name ends at '=' and the result is 11.
size_t TextTyping::TagLength(std::string_view text, size_t pos, std::string_view* name, bool* closing) {
    if (pos >= text.size() || text[pos] != '<') return 0;
    const size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos) return 0;
    size_t nameStart = pos + 1;
    const bool isClosing = nameStart < close && text[nameStart] == '/';
    if (isClosing) ++nameStart;
    size_t nameEnd = nameStart;
    while (nameEnd < close && text[nameEnd] != '=') ++nameEnd;
    const std::string_view tagName = text.substr(nameStart, nameEnd - nameStart);
    // Unknown names count as plain text, so "<3 you>" is typed character by character. A closing
    // tag may not carry a value.
    if (!IsKnownTag(tagName) || (isClosing && nameEnd != close)) return 0;
    if (name) *name = tagName;
    if (closing) *closing = isClosing;
    return close - pos + 1;
}

// "<b>Hi</b>" counts 2 with richText and 9 without.
int TextTyping::VisibleCount(std::string_view text, bool richText) {
    int count = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t tag = richText ? TagLength(text, pos, nullptr, nullptr) : 0;
        if (tag > 0) {
            pos += tag;
            continue;
        }
        pos += CodePointLength(static_cast<unsigned char>(text[pos]));
        ++count;
    }
    return count;
}

// Copies the end text up to the typed count and closes the tags still open, so the piece is
// balanced by itself. "<b>Hi</b>" with typed 1 gives "<b>H</b>"; with typed 0 nothing is added,
// not even the leading tag.
void TextTyping::AppendTyped(std::string& out, std::string_view end, int typed, bool richText) {
    std::array<std::string_view, kMaxOpenTags> open{};
    size_t depth = 0;
    int shown = 0;
    size_t pos = 0;
    while (pos < end.size() && shown < typed) {
        std::string_view name;
        bool closing = false;
        const size_t tag = richText ? TagLength(end, pos, &name, &closing) : 0;
        if (tag > 0) {
            out.append(end.substr(pos, tag));
            if (!closing && depth < kMaxOpenTags) open[depth++] = name;
            if (closing && depth > 0) --depth;
            pos += tag;
            continue;
        }
        const size_t len = std::min(CodePointLength(static_cast<unsigned char>(end[pos])), end.size() - pos);
        out.append(end.substr(pos, len));
        pos += len;
        ++shown;
    }
    // Closing tags right after the last typed character belong to it.
    while (richText && depth > 0 && pos < end.size()) {
        std::string_view name;
        bool closing = false;
        const size_t tag = TagLength(end, pos, &name, &closing);
        // An opening tag or a plain character belongs to what is typed next, so copying stops
        // there.
        if (tag == 0 || !closing) break;
        out.append(end.substr(pos, tag));
        --depth;
        pos += tag;
    }
    // Tags are closed innermost first to keep them properly nested.
    for (size_t d = depth; d > 0; --d) {
        out.append("</").append(open[d - 1]).append(">");
    }
}

// Adds up to count visible characters beginning at visible index from: "Hello" with from 2 and
// count 2 gives "ll". When from is past the end, nothing is added.
void TextTyping::AppendStartTail(std::string& out, std::string_view start, int from, int count, bool richText) {
    int index = 0;
    for (size_t pos = 0; pos < start.size() && count > 0;) {
        const size_t tag = richText ? TagLength(start, pos, nullptr, nullptr) : 0;
        if (tag > 0) {
            pos += tag;  // the start text's own tags would be left unbalanced: dropped
            continue;
        }
        const size_t len = std::min(CodePointLength(static_cast<unsigned char>(start[pos])), start.size() - pos);
        if (index >= from) {
            out.append(start.substr(pos, len));
            --count;
        }
        pos += len;
        // Characters before from also advance the index, because it numbers positions in the whole
        // start text.
        ++index;
    }
}

// Walks from the front because characters differ in byte length; an index past the last character
// adds nothing.
void TextTyping::AppendCodePoint(std::string& out, std::string_view chars, int index) {
    int i = 0;
    for (size_t pos = 0; pos < chars.size();) {
        const size_t len = std::min(CodePointLength(static_cast<unsigned char>(chars[pos])), chars.size() - pos);
        if (i == index) {
            out.append(chars.substr(pos, len));
            return;
        }
        pos += len;
        ++i;
    }
}

// The built-in sets are string literals and stay valid, while a custom set is returned as the
// caller's own view and lives only as long as that text.
std::string_view TextTyping::ScrambleChars(ScrambleMode mode, std::string_view custom) {
    switch (mode) {
        case ScrambleMode::Uppercase: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        case ScrambleMode::Lowercase: return "abcdefghijklmnopqrstuvwxyz";
        case ScrambleMode::Numerals: return "0123456789";
        case ScrambleMode::Custom: return custom;
        case ScrambleMode::All:
        // None shares the full set of letters and digits with All.
        case ScrambleMode::None: break;
    }
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
}

}  // namespace engine
