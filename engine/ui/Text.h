// An interface text: a string (with rich-text tags when supportRichText) in a font at a size, colour,
// alignment, line spacing, wrapping or overflowing horizontally, truncated or overflowing vertically,
// optionally shrunk or grown to fit (best fit). Its layout and preferred sizes come from the font's real
// metrics; the layout is rebuilt only when the text, a setting or the rectangle's size changed.
#pragma once

#include <string>

#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public MaskableGraphic {
public:
    enum class HorizontalWrap { Wrap = 0, Overflow = 1 };
    enum class VerticalWrap { Truncate = 0, Overflow = 1 };
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    // The font's name ("" for the system font, see Font::Get).
    const std::string& font() const { return font_; }
    void SetFont(std::string name);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    HorizontalWrap horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrap wrap);
    VerticalWrap verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrap wrap);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool on);
    bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool on);
    void SetBestFitRange(int minSize, int maxSize);
    void SetColor(const Color& color) override;

    // The width of the widest line without wrapping, and the height of all lines wrapped at the
    // rectangle's width, at fontSize. 0 for an empty text.
    virtual float preferredWidth() const;
    virtual float preferredHeight() const;
    // The size the text is drawn at: fontSize, or the best fit when that is on.
    int shownFontSize() const;

    // The laid-out lines and runs in local space, for drawing (rebuilt first when out of date).
    const TextLayout& layout() const;
    Font& fontFace() const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<MaskableGraphic>(), std::tuple{
                   Field("text", &Text::text_),
                   Field("font", &Text::font_),
                   Field("fontSize", &Text::fontSize_),
                   Field("fontStyle", &Text::fontStyle_),
                   Field("lineSpacing", &Text::lineSpacing_),
                   Field("alignment", &Text::alignment_),
                   Field("horizontalOverflow", &Text::horizontalOverflow_),
                   Field("verticalOverflow", &Text::verticalOverflow_),
                   Field("supportRichText", &Text::supportRichText_),
                   Field("resizeTextForBestFit", &Text::resizeTextForBestFit_),
                   Field("resizeTextMinSize", &Text::resizeTextMinSize_),
                   Field("resizeTextMaxSize", &Text::resizeTextMaxSize_)});
    }

protected:
    // One quad per run, over the run's line box, in the run's colour.
    void OnPopulateMesh(VertexHelper& mesh) const override;

private:
    TextSettings SettingsAt(int size, const Rect& rect, bool wrap, bool truncate) const;
    int BestFitSize(const Rect& rect) const;
    void Changed();

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow_ = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow_ = VerticalWrap::Truncate;
    bool supportRichText_ = true;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;

    mutable TextLayout layout_;
    mutable TextLayout measure_;
    mutable bool layoutDirty_ = true;
    mutable Rect layoutRect_;
    mutable int shownSize_ = 14;
};

}  // namespace engine
