// Text layout: measure glyphs, break lines, place lines and runs.
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

namespace {

// Turns a text into positioned lines of styled runs. Build parses the tags into plain text and
// spans, Measure makes one glyph per code point, BreakLines chooses glyph ranges and EmitLine
// turns each range into a line with its runs. Up to then lines start at x 0 and go down from y 0
// into negative values; Align drops lines that do not fit and moves the rest into the rectangle.
// The steps share the member vectors, so they must run in this order.
constexpr size_t kNone = static_cast<size_t>(-1);

// Decodes one UTF-8 code point at `i` and advances `i`; a bad byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    // The count of continuation bytes from the lead byte's high bits: 0xE4 gives 2, and a stray
    // continuation byte gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // A sequence must end inside the string: a three-byte lead at size - 2 is refused. For a
    // single byte the added 1 makes the test false.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits. E4 B8 AD starts as 0x4, becomes 0x138, then 0x4E2D.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            // Skips just the lead byte, so a normal character that cut the sequence short is still
            // read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsWideBreakable(char32_t cp) { return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFF60); }

float HorizontalShare(TextAnchor a) {
    // The anchors run row by row in threes: MiddleRight is 5, so column 2 gives 1.0 here and row 1
    // gives 0.5 in VerticalShare.
    const int column = static_cast<int>(a) % 3;
    return column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;
}

float VerticalShare(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    return row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f;
}

}  // namespace

int TextLayout::SizeOf(const TextSettings& s, size_t span) const {
    // A span size of 0 or less means the span sets none, so the whole text's size applies.
    return span < spans_.size() && spans_[span].size > 0 ? spans_[span].size : s.fontSize;
}

int TextLayout::StyleOf(const TextSettings& s, size_t span) const {
    int style = s.fontStyle;
    if (span < spans_.size()) {
        if (spans_[span].bold) style |= Font::kBold;
        if (spans_[span].italic) style |= Font::kItalic;
    }
    return style;
}

void TextLayout::Build(std::string_view text, const TextSettings& s) {
    RichText::Parse(text, s.richText, plain_, spans_);
    lines_.clear();
    runs_.clear();
    contentWidth_ = contentHeight_ = 0.0f;
    fits_ = true;
    // Leaves after the reset, so an empty text or no font gives no lines and a content size of 0.
    if (!s.font || plain_.empty()) return;
    Measure(s);
    BreakLines(s);
    Align(s);
}

void TextLayout::Measure(const TextSettings& s) {
    glyphs_.clear();
    // One cursor is enough because glyphs are visited in byte order and spans follow the same
    // order.
    size_t span = 0;
    char32_t previous = 0;
    for (size_t i = 0; i < plain_.size();) {
        const size_t begin = i;
        const char32_t cp = NextCodepoint(plain_, i);
        while (span + 1 < spans_.size() && begin >= spans_[span].end) ++span;
        const int size = SizeOf(s, span);
        const int style = StyleOf(s, span);
        Glyph g{begin, i, 0.0f, span, cp == U' ' || cp == U'\t', cp == U'\n', false};
        if (!g.newline) {
            const char32_t shown = cp == U'\t' ? U' ' : cp;
            // A tab is measured as a space and takes the width of four.
            g.advance = s.font->Advance(shown, size, style) * (cp == U'\t' ? 4.0f : 1.0f);
            // Kerning applies only within a span, since the neighbour across a border may have
            // another size or style.
            if (!glyphs_.empty() && glyphs_.back().span == span) g.advance += s.font->Kerning(previous, shown, size, style);
        }
        const bool wide = IsWideBreakable(cp);
        g.breakAfter = g.space || wide;
        // Marks the glyph before a wide character too, so a line can break on either side of it.
        if (wide && !glyphs_.empty()) glyphs_.back().breakAfter = true;
        glyphs_.push_back(g);
        previous = cp;
    }
}

void TextLayout::BreakLines(const TextSettings& s) {
    const float maxWidth = s.rect.width;
    float y = 0.0f;
    size_t lineStart = 0;
    size_t lastBreak = kNone;
    float width = 0.0f;
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        const Glyph& g = glyphs_[i];
        if (g.newline) {
            EmitLine(s, lineStart, i, y);
            lineStart = i + 1;
            width = 0.0f;
            lastBreak = kNone;
            continue;
        }
        // Spaces never start a wrap, so they may hang past the edge. Requiring i > lineStart keeps
        // at least one glyph on a line, even one wider than the rectangle.
        if (s.wrap && i > lineStart && !g.space && width + g.advance > maxWidth + 0.01f) {
            // Breaks after the last allowed place, or right before this glyph when a word alone is
            // too long.
            const size_t end = lastBreak != kNone ? lastBreak + 1 : i;
            EmitLine(s, lineStart, end, y);
            lineStart = end;
            width = 0.0f;
            lastBreak = kNone;
            // Glyphs after the break move to the new line, so their widths are counted again. With
            // "aaa bbb" at 10 per glyph and width 50, the second b overflows, the line ends after
            // the space, and the first b restarts the width at 10.
            for (size_t k = lineStart; k < i; ++k) {
                width += glyphs_[k].advance;
                if (glyphs_[k].breakAfter) lastBreak = k;
            }
        }
        width += g.advance;
        if (g.breakAfter) lastBreak = i;
    }
    // Runs even for an empty range, so a text ending in a newline gets a last empty line.
    EmitLine(s, lineStart, glyphs_.size(), y);
}

void TextLayout::EmitLine(const TextSettings& s, size_t first, size_t last, float& y) {
    TextLine line;
    line.top = y;
    line.firstRun = runs_.size();
    float ascent = 0.0f;
    float x = 0.0f;
    float visibleWidth = 0.0f;
    for (size_t i = first; i < last; ++i) {
        const Glyph& g = glyphs_[i];
        if (runs_.size() == line.firstRun || glyphs_[i - 1].span != g.span || i == first) {
            const RichSpan& span = spans_[g.span];
            runs_.push_back({g.begin, g.begin, {x, 0.0f}, 0.0f, SizeOf(s, g.span), StyleOf(s, g.span),
                             span.hasColor ? span.color : s.color});
        }
        TextRun& run = runs_.back();
        run.end = g.end;
        run.width += g.advance;
        x += g.advance;
        // Trailing spaces stay in the run but not in the line's width, so they do not shift
        // centred or right-aligned text.
        if (!g.space) visibleWidth = x;
    }
    line.runCount = runs_.size() - line.firstRun;
    for (size_t r = line.firstRun; r < runs_.size(); ++r) {
        line.height = std::max(line.height, s.font->LineHeight(runs_[r].fontSize));
        ascent = std::max(ascent, s.font->Ascent(runs_[r].fontSize));
    }
    // An empty line has no runs to take a height from, so it uses the whole text's size.
    if (line.runCount == 0) {
        line.height = s.font->LineHeight(s.fontSize);
        ascent = s.font->Ascent(s.fontSize);
    }
    line.baseline = line.top - ascent;
    line.width = visibleWidth;
    for (size_t r = line.firstRun; r < runs_.size(); ++r) runs_[r].origin.y = line.baseline;
    lines_.push_back(line);
    contentWidth_ = std::max(contentWidth_, visibleWidth);
    // Tops are zero or negative, hence the minus. Two lines of height 20 at spacing 1.5 have tops
    // 0 and -30, so the height is 50: spacing adds nothing below the last line.
    contentHeight_ = -line.top + line.height;
    y -= line.height * s.lineSpacing;
}

void TextLayout::Align(const TextSettings& s) {
    // Keeps only whole lines from the top. The content size was set earlier and stays that of the
    // full text.
    if (s.truncate) {
        size_t keep = 0;
        while (keep < lines_.size() && -lines_[keep].top + lines_[keep].height <= s.rect.height + 0.01f) ++keep;
        if (keep < lines_.size()) {
            fits_ = false;
            runs_.resize(keep > 0 ? lines_[keep - 1].firstRun + lines_[keep - 1].runCount : 0);
            lines_.resize(keep);
        }
    }
    const float shownHeight = lines_.empty() ? 0.0f : -lines_.back().top + lines_.back().height;
    // Uses the height of the kept lines: in a rectangle 100 high, 40 of text in the middle row
    // starts 30 below the top edge.
    const float top = s.rect.yMax() - (s.rect.height - shownHeight) * VerticalShare(s.alignment);
    const float hShare = HorizontalShare(s.alignment);
    for (TextLine& line : lines_) {
        // Worked out per line, because each line has its own free width to share.
        const float left = s.rect.xMin() + (s.rect.width - line.width) * hShare;
        line.top += top;
        line.baseline += top;
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            runs_[r].origin.x += left;
            runs_[r].origin.y += top;
        }
    }
}

}  // namespace engine
