// Lays out a text in a rectangle: rich-text spans, line breaks (explicit, and wrapping at spaces or
// between CJK characters when wrapping), alignment and vertical truncation. The result is lines of
// styled runs in the text's own space (y up, origin at the pivot) that a renderer draws as they stand.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

struct TextSettings {
    Font* font = nullptr;
    int fontSize = 14;
    int fontStyle = 0;  // Font::Style of the whole text
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;             // break lines wider than the rectangle
    bool truncate = true;         // drop lines that do not fit the rectangle's height
    bool richText = true;
    Color color = Color::White();
    Rect rect;
};

// One styled piece of a line: bytes [begin, end) of plain(), its left end on the baseline at `origin`.
struct TextRun {
    size_t begin = 0;
    size_t end = 0;
    glm::vec2 origin{0.0f};
    float width = 0.0f;
    int fontSize = 14;
    int fontStyle = 0;
    Color color;
};

struct TextLine {
    float top = 0.0f;       // upper edge, in local space
    float height = 0.0f;    // line height of its largest size
    float baseline = 0.0f;
    float width = 0.0f;
    size_t firstRun = 0;
    size_t runCount = 0;
};

class TextLayout {
public:
    // Reuses its storage: building the same text again allocates nothing.
    void Build(std::string_view text, const TextSettings& settings);

    const std::string& plain() const { return plain_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    const std::vector<TextRun>& runs() const { return runs_; }
    // Of every line before truncation: the widest line and the height of them all.
    float contentWidth() const { return contentWidth_; }
    float contentHeight() const { return contentHeight_; }
    // False when truncation dropped lines.
    bool fitsVertically() const { return fits_; }

private:
    struct Glyph {
        size_t begin, end;
        float advance;
        size_t span;
        bool space, newline, breakAfter;
    };
    void Measure(const TextSettings& s);
    void BreakLines(const TextSettings& s);
    void EmitLine(const TextSettings& s, size_t first, size_t last, float& y);
    void Align(const TextSettings& s);
    int SizeOf(const TextSettings& s, size_t span) const;
    int StyleOf(const TextSettings& s, size_t span) const;

    std::string plain_;
    std::vector<RichSpan> spans_;
    std::vector<Glyph> glyphs_;
    std::vector<TextLine> lines_;
    std::vector<TextRun> runs_;
    float contentWidth_ = 0.0f;
    float contentHeight_ = 0.0f;
    bool fits_ = true;
};

}  // namespace engine
