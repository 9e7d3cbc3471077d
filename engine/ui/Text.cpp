// Text settings, preferred sizes and the cached layout.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace engine {

// Holds the text's settings and turns them into a layout only when someone asks. Setters store a
// value and mark the layout stale, mostly through Changed(), which also marks the vertices;
// layout() then rebuilds on the next request from drawing or shownFontSize(). Two layouts are
// kept: layout_ is what is drawn, while measure_ is scratch space for preferred sizes and best
// fit, so measuring leaves the drawn lines alone.
void Text::Changed() {
    layoutDirty_ = true;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFont(std::string name) {
    font_ = std::move(name);
    Changed();
}

void Text::SetFontSize(int size) {
    fontSize_ = std::max(1, size);
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetAlignment(TextAnchor anchor) {
    alignment_ = anchor;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrap wrap) {
    horizontalOverflow_ = wrap;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrap wrap) {
    verticalOverflow_ = wrap;
    Changed();
}

void Text::SetSupportRichText(bool on) {
    supportRichText_ = on;
    Changed();
}

void Text::SetResizeTextForBestFit(bool on) {
    resizeTextForBestFit_ = on;
    Changed();
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    resizeTextMinSize_ = std::max(1, minSize);
    // The minimum is settled first because it bounds the maximum: (20, 10) becomes 20 to 20.
    resizeTextMaxSize_ = std::max(resizeTextMinSize_, maxSize);
    Changed();
}

void Text::SetColor(const Color& color) {
    if (color == this->color()) return;
    MaskableGraphic::SetColor(color);
    // Runs store their colour when they are laid out, so a new colour needs a rebuild although no
    // glyph moves.
    layoutDirty_ = true;
}

Font& Text::fontFace() const { return Font::Get(font_); }

TextSettings Text::SettingsAt(int size, const Rect& rect, bool wrap, bool truncate) const {
    TextSettings s;
    s.font = &fontFace();
    s.fontSize = size;
    s.fontStyle = static_cast<int>(fontStyle_);
    s.lineSpacing = lineSpacing_;
    s.alignment = alignment_;
    s.wrap = wrap;
    s.truncate = truncate;
    s.richText = supportRichText_;
    s.color = color();
    s.rect = rect;
    return s;
}

float Text::preferredWidth() const {
    // Wrapping is off, so the result does not depend on the rectangle's width. It measures at
    // fontSize_, even when best fit shows another size.
    measure_.Build(text_, SettingsAt(fontSize_, GetPixelAdjustedRect(), false, false));
    return measure_.contentWidth();
}

float Text::preferredHeight() const {
    const bool wrap = horizontalOverflow_ == HorizontalWrap::Wrap;
    measure_.Build(text_, SettingsAt(fontSize_, GetPixelAdjustedRect(), wrap, false));
    return measure_.contentHeight();
}

// The largest size in the range whose wrapped lines fit the rectangle (the smallest when none does).
int Text::BestFitSize(const Rect& rect) const {
    const bool wrap = horizontalOverflow_ == HorizontalWrap::Wrap;
    int lo = resizeTextMinSize_;
    int hi = std::max(lo, resizeTextMaxSize_);
    // Binary search, which relies on a larger size never fitting better than a smaller one. With
    // 10 to 40 the first try is 25; if it fits, 25 to 40 remains, otherwise 10 to 24.
    while (lo < hi) {
        // Rounds up so that lo = mid makes progress: for 10 and 11 it tries 11, while rounding
        // down would try 10 forever.
        const int mid = (lo + hi + 1) / 2;
        measure_.Build(text_, SettingsAt(mid, rect, wrap, false));
        // Width is checked too, since lines can be too wide when wrapping is off or when one glyph
        // is wider than the rectangle. The small margin absorbs float rounding.
        const bool fits = measure_.contentHeight() <= rect.height + 0.01f && measure_.contentWidth() <= rect.width + 0.01f;
        if (fits) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

int Text::shownFontSize() const {
    // Called for its side effect: it brings shownSize_ up to date.
    layout();
    return shownSize_;
}

const TextLayout& Text::layout() const {
    const Rect rect = GetPixelAdjustedRect();
    // The corner is compared as well as the size, because run positions include the rectangle's
    // offset.
    if (!layoutDirty_ && rect.size() == layoutRect_.size() && rect.min() == layoutRect_.min()) return layout_;
    shownSize_ = resizeTextForBestFit_ ? BestFitSize(rect) : fontSize_;
    layout_.Build(text_, SettingsAt(shownSize_, rect, horizontalOverflow_ == HorizontalWrap::Wrap,
                                    verticalOverflow_ == VerticalWrap::Truncate));
    layoutDirty_ = false;
    layoutRect_ = rect;
    return layout_;
}

void Text::OnPopulateMesh(VertexHelper& mesh) const {
    const TextLayout& l = layout();
    for (const TextLine& line : l.lines()) {
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextRun& run = l.runs()[r];
            const float x0 = run.origin.x;
            const float x1 = run.origin.x + run.width;
            const float y1 = line.top;
            const float y0 = line.top - line.height;
            // Corners go lower-left, upper-left, upper-right, lower-right, the order AddQuad
            // expects. The texture coordinates span 0 to 1 over the whole run, not per glyph.
            const UIVertex quad[4] = {{{x0, y0, 0.0f}, run.color, {0, 0}}, {{x0, y1, 0.0f}, run.color, {0, 1}},
                                      {{x1, y1, 0.0f}, run.color, {1, 1}}, {{x1, y0, 0.0f}, run.color, {1, 0}}};
            mesh.AddQuad(quad);
        }
    }
}

}  // namespace engine
