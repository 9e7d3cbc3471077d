// Texts measured with the real font (headless): preferred sizes, wrapping, rich text and alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

// Lays out short strings in labels and checks the measured widths, line breaks, alignment,
// coloured runs and best-fit sizes, then tests the tag parser without any scene. Label gives each
// check its own text object under the fixture's canvas. No test here steps the engine, so the
// getters for layout, size and mesh have to bring themselves up to date after a setter. A layout
// links its parts by index: a line names its first run, and a run names its place in the plain
// text.
class TextTest : public testui::UiScene {
protected:
    Text* Label(const std::string& content, glm::vec2 size = {300, 200}, int fontSize = 24) {
        SceneObject* o = Box("label", nullptr, {0, 0}, size, false);
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(content);
        return t;
    }
};

TEST_F(TextTest, PreferredWidthComesFromTheFontsGlyphs) {
    const float shortWidth = Label("驾校")->preferredWidth();
    const float longWidth = Label("欢迎来到驾校")->preferredWidth();
    EXPECT_GT(shortWidth, 0.0f);
    EXPECT_GT(longWidth, shortWidth);
    // Six glyphs against two give a ratio of 3; the slack of 2 units allows for rounding.
    EXPECT_NEAR(longWidth, 3.0f * shortWidth, 2.0f) << "CJK glyphs share one advance";
    EXPECT_GT(Label("驾校", {300, 200}, 48)->preferredWidth(), 1.8f * shortWidth);
    EXPECT_EQ(Label("")->preferredWidth(), 0.0f);
    // The checks above hold for estimated sizes as well. Those below need real glyphs, because
    // only a measured font is sure to make "iiii" narrower than "WWWW".
    if (!Font::Get().measuresGlyphs()) GTEST_SKIP() << "no font file on this machine: sizes were estimates";
    EXPECT_FALSE(Font::Get().filePath().empty());
    EXPECT_LT(Label("iiii")->preferredWidth(), Label("WWWW")->preferredWidth()) << "proportional Latin glyphs";
}

TEST_F(TextTest, RichTextTagsTakeNoWidthButSizesDo) {
    const float plain = Label("通过率50%")->preferredWidth();
    EXPECT_FLOAT_EQ(Label("通过率<color=#49B341FF>50%</color>")->preferredWidth(), plain);
    EXPECT_FLOAT_EQ(Label("<b></b>通过率50%")->preferredWidth(), Label("通过率50%")->preferredWidth());
    EXPECT_GT(Label("通过率<size=48>50%</size>")->preferredWidth(), plain);
    Text* raw = Label("通过率<color=#49B341FF>50%</color>");
    // With rich text off the tags are laid out as ordinary characters, so the same string becomes
    // wider.
    raw->SetSupportRichText(false);
    EXPECT_GT(raw->preferredWidth(), plain);
}

TEST_F(TextTest, WrapsAtTheRectangleAndGrowsInHeight) {
    Text* t = Label("这是一段很长的说明文字，需要换行显示在窄的框里", {120, 400});
    const TextLayout& wrapped = t->layout();
    ASSERT_GT(wrapped.lines().size(), 2u);
    for (const TextLine& line : wrapped.lines()) EXPECT_LE(line.width, 120.0f + 0.01f);
    const float lineHeight = Font::Get().LineHeight(24);
    EXPECT_NEAR(t->preferredHeight(), lineHeight * static_cast<float>(wrapped.lines().size()), 0.5f);
    // Without wrapping the whole sentence becomes one line that may pass the 120-wide rectangle.
    t->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    EXPECT_EQ(t->layout().lines().size(), 1u);
    EXPECT_GT(t->layout().lines()[0].width, 120.0f);

    Text* words = Label("drive the car to school", {130, 400});
    words->SetHorizontalOverflow(Text::HorizontalWrap::Wrap);
    for (const TextLine& line : words->layout().lines()) {
        // The run's begin is an offset into the plain text, so this reads the first character of
        // each line. A space there would mean that the break had carried it over to the next line.
        const TextRun& first = words->layout().runs()[line.firstRun];
        EXPECT_NE(words->layout().plain()[first.begin], ' ') << "lines break at spaces, not inside words";
    }
}

TEST_F(TextTest, TruncatesLinesThatDoNotFitAndAligns) {
    // Four lines at size 24 need more than a height of 70. Truncation drops lines from the layout
    // itself, so the line count shows it.
    Text* t = Label("一\n二\n三\n四", {200, 70});
    EXPECT_LT(t->layout().lines().size(), 4u);
    EXPECT_FALSE(t->layout().fitsVertically());
    t->SetVerticalOverflow(Text::VerticalWrap::Overflow);
    EXPECT_EQ(t->layout().lines().size(), 4u);

    Text* centred = Label("中", {200, 100});
    centred->SetAlignment(TextAnchor::MiddleCenter);
    const TextLine& line = centred->layout().lines()[0];
    const TextRun& run = centred->layout().runs()[line.firstRun];
    // Positions are measured from the rectangle's centre with y pointing up, so the middle of a
    // centred run is at x = 0 and the middle of its line, top minus half the height, at y = 0.
    EXPECT_NEAR(run.origin.x + run.width / 2.0f, 0.0f, 0.01f);
    EXPECT_NEAR(line.top - line.height / 2.0f, 0.0f, 0.01f);
    centred->SetAlignment(TextAnchor::LowerRight);
    // The line is fetched again because the alignment has changed. In a 200 x 100 rectangle the
    // lower edge is at y = -50 and the right edge at x = 100.
    const TextLine& low = centred->layout().lines()[0];
    EXPECT_NEAR(low.top - low.height, -50.0f, 0.01f);
    EXPECT_NEAR(centred->layout().runs()[low.firstRun].origin.x + low.width, 100.0f, 0.01f);
}

TEST_F(TextTest, ColouredRunsCarryTheirColourAndTheLayoutIsCached) {
    Text* t = Label("<color=#FF0000>红</color>白<b>粗</b>");
    t->SetColor(Color::White());
    const TextLayout& l = t->layout();
    ASSERT_EQ(l.runs().size(), 3u);
    EXPECT_EQ(l.runs()[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(l.runs()[1].color, Color::White());
    EXPECT_EQ(l.runs()[2].fontStyle & Font::kBold, Font::kBold);
    // Read before the first mesh() call, so the later comparison shows that the mesh is built on
    // demand and that building it raises the version.
    const uint64_t version = t->meshVersion();
    t->mesh();
    const uint64_t built = t->meshVersion();
    t->mesh();
    EXPECT_EQ(t->meshVersion(), built) << "no rebuild while nothing changed";
    EXPECT_GT(built, version);
    t->SetText("新");
    t->mesh();
    EXPECT_GT(t->meshVersion(), built);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* shortText = Label("好", {200, 100});
    shortText->SetResizeTextForBestFit(true);
    // One glyph at size 40 fits easily into 200 x 100, so the top of the range is the answer.
    shortText->SetBestFitRange(10, 40);
    EXPECT_EQ(shortText->shownFontSize(), 40);

    Text* longText = Label("这是一段需要缩小字号才能放进去的很长很长的文字", {200, 60});
    longText->SetResizeTextForBestFit(true);
    // 23 glyphs at size 40 take several lines of width 200, and a height of 60 has no room for
    // them, so a size below 40 must be picked.
    longText->SetBestFitRange(8, 40);
    const int size = longText->shownFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 8);
    EXPECT_TRUE(longText->layout().fitsVertically());
    // The runs carry the size that was picked, not the 24 set by Label.
    EXPECT_EQ(longText->layout().runs().front().fontSize, size);
}

TEST(RichTextTest, StripsKnownTagsAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // An unknown tag, or a known one with a bad value, stays as text. A known closing tag is
    // removed even when nothing opened it, which is why "<size=abc>x</size>" keeps its opening tag
    // but loses the closing one.
    const Case cases[] = {{"<color=#49B341FF><size=24>80%</size></color>", "80%"},
                          {"a<b>b</b><i>c</i>", "abc"},
                          {"<color=red>x</color>", "x"},
                          {"<colour=red>x", "<colour=red>x"},
                          {"1 < 2 > 0", "1 < 2 > 0"},
                          {"<size=abc>x</size>", "<size=abc>x"},
                          {"</b>unopened", "unopened"},
                          {"<color=#12>bad</color>", "<color=#12>bad"}};
    for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.text), c.plain) << c.text;

    std::string plain;
    std::vector<RichSpan> spans;
    RichText::Parse("n<size=30>big<b>bold</b></size>", true, plain, spans);
    // A new span starts at each change of style: "n", "big" and "bold". Their offsets point into
    // the plain text "nbigbold", so "big" is 1 to 4, and the nested bold span keeps the size of 30
    // around it.
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(plain.substr(spans[1].begin, spans[1].end - spans[1].begin), "big");
    EXPECT_EQ(spans[1].size, 30);
    EXPECT_TRUE(spans[2].bold);
    EXPECT_EQ(spans[2].size, 30);
}

}  // namespace
}  // namespace engine
