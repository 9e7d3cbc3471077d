// The art pipeline: tools/gen-art.py turns SVG sources into atlases and textures the game loads, checks
// that the committed outputs are up to date, and refuses sources that break the art rules.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/texture/PngDecoder.h"
#include "framework/ui/Atlas.h"
#include "support/GeneratorCheck.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the art generator as a separate process over a temporary root and judges it by its exit
// code, by the files it leaves and by what the engine loads from them. A test writes SVG sources
// under `art`, calls `Run`, then looks under `assets`, which is also the engine's assets folder,
// so `Load` sees the fresh outputs. Sources must be written before `Run`, and `Run` must succeed
// before anything is loaded. One test stands apart: it uses no temporary root and checks the
// committed outputs instead.
const fs::path kTools = fs::path(DS_ASSETS_DIR).parent_path() / "tools";

// A repository root of its own: art sources in, generated assets out.
class ArtPipelineTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine exists by now. The loader must be
    // registered before the first `Load<Atlas>`.
    ArtPipelineTest() { Atlas::RegisterLoader(); }
    // This body runs before the members are destroyed, so the loaded assets are let go while the
    // engine and its folder still exist.
    ~ArtPipelineTest() override { engine::Resources::UnloadAll(); }

    // Replaces a source that is already there. The stream is a temporary that closes at the end of
    // its statement, so the text is on disk before `Run` starts the tool.
    void WriteSource(const std::string& relative, const std::string& text) const {
        const fs::path file = fs::path(root_.str()) / "art" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The exit code of gen-art.py over this root.
    int Run(const std::string& flags = "") const {
        // The paths are quoted against spaces; the flags are not, so several of them would reach
        // the tool as separate words. The output is dropped, which leaves the exit code as the
        // only answer.
        const std::string command = "python3 \"" + (kTools / "gen-art.py").string() + "\" " + flags + " \"" +
                                    root_.str() + "\" > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // `system` gives a wait status, not the exit code itself. A run ended by a signal becomes
        // -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path Asset(const std::string& relative) const { return fs::path(root_.str()) / "assets" / relative; }
    // RGBA of the texture pixel `x` from the left, `y` up from the bottom.
    static std::array<uint8_t, 4> PixelAt(const engine::Texture& texture, int x, int y) {
        // The rows are stored from the top down while `y` counts up, hence the flip. In an 8 by 4
        // texture, x 2 and y 0 give row 3, so byte (3 * 8 + 2) * 4 = 104. Nothing here checks the
        // range: the texture must have its pixels and the point must lie inside it.
        const size_t at = (static_cast<size_t>(texture.height() - 1 - y) * texture.width() + x) * 4;
        const auto& p = texture.pixels();
        return {p[at], p[at + 1], p[at + 2], p[at + 3]};
    }

    // Must stay above `engine_`, whose initializer reads this path; it is also destroyed after the
    // engine.
    testsupport::TempFolder root_;
    engine::Engine engine_{engine::EngineOptions{.assetsDir = root_.str() + "/assets", .dataDir = root_.str()}};
};

// The viewBox always repeats the size, so a case that needs them to differ writes its SVG out by
// hand. Attributes and body go in unescaped.
std::string Svg(int w, int h, const std::string& attributes, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\" " +
           attributes + ">" + body + "</svg>";
}

// Both sources name their gradient "g": packed into one document, each must keep its own.
const std::string kRedFrame = Svg(40, 30, "data-border=\"10 8 12 6\" data-pivot=\"0.5 0\"",
                                  "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#E8453C\"/>"
                                  "<stop offset=\"1\" stop-color=\"#E8453C\"/></linearGradient></defs>"
                                  "<rect width=\"40\" height=\"30\" fill=\"url(#g)\"/>");
// Both stops have the same colour, so the pixels can be compared exactly. If the two "g" gradients
// were mixed up, one sprite would take the other's colour. It sets no pivot, which lets the test
// see the default of 0.5, 0.5.
const std::string kBlueDot = Svg(16, 16, "",
                                 "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#3C7DD9\"/>"
                                 "<stop offset=\"1\" stop-color=\"#3C7DD9\"/></linearGradient></defs>"
                                 "<rect width=\"16\" height=\"16\" fill=\"url(#g)\"/>");

}  // namespace

TEST(ArtOutputsTest, TheCommittedAtlasesAndTexturesAreWhatTheSourcesGive) {
    testsupport::ExpectToolCheckPasses("gen-art.py");
}

TEST_F(ArtPipelineTest, AFolderOfSourcesBecomesAnAtlasTheGameLoadsWithRectsPivotsAndPixels) {
    // The folder under `sprites` names the atlas and the file names the sprite: this one is
    // "frame" of "Atlas/Mini".
    WriteSource("sprites/Mini/frame.svg", kRedFrame);
    WriteSource("sprites/Mini/dot.svg", kBlueDot);
    // Only the leading `textures` folder is dropped; the rest of the path is kept under `assets`,
    // with .png for .svg.
    WriteSource("textures/Textures/Sky/day.svg", Svg(8, 4, "", "<rect width=\"8\" height=\"4\" fill=\"#9ED8F5\"/>"));
    ASSERT_EQ(Run(), 0);
    EXPECT_TRUE(fs::is_regular_file(Asset("Textures/Sky/day.png")));

    auto atlas = engine::Resources::Load<Atlas>("Atlas/Mini");
    ASSERT_NE(atlas, nullptr);
    auto frame = atlas->GetSprite("frame"), dot = atlas->GetSprite("dot");
    ASSERT_TRUE(frame && dot);
    EXPECT_EQ(frame->size(), glm::vec2(40, 30));
    EXPECT_EQ(dot->size(), glm::vec2(16, 16));
    EXPECT_EQ(frame->pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(dot->pivot(), glm::vec2(0.5f));
    const engine::Rect a = frame->rect(), b = dot->rect();
    // Two rects are apart if one ends before the other begins on either axis. Edges that merely
    // touch pass.
    EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y) << "sprites overlap";
    // Fatal, because the pixel checks below read both sprites from this one texture.
    ASSERT_EQ(frame->texture(), dot->texture());
    // Placed after the checks of sizes, pivots and rects, so that these still run where pixels
    // can't be decoded.
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only";
    const engine::Texture& texture = *frame->texture();
    ASSERT_TRUE(texture.hasPixels());
    const auto centre = [&](const engine::Sprite& s) {
        return PixelAt(texture, static_cast<int>(s.rect().center().x), static_cast<int>(s.rect().center().y));
    };
    EXPECT_EQ(centre(*frame), (std::array<uint8_t, 4>{0xE8, 0x45, 0x3C, 0xFF}));
    EXPECT_EQ(centre(*dot), (std::array<uint8_t, 4>{0x3C, 0x7D, 0xD9, 0xFF}));
    // The padding around a sprite stays clear, so a neighbour never shows at its edge.
    EXPECT_EQ(PixelAt(texture, static_cast<int>(dot->rect().xMax()), static_cast<int>(dot->rect().y))[3], 0);
}

// The steps build on each other: each starts from the outputs the one before it left, so their
// order matters.
TEST_F(ArtPipelineTest, CheckPassesOnFreshOutputsAndFailsOnAStaleOrMissingOne) {
    WriteSource("sprites/Mini/dot.svg", kBlueDot);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(Run("--check"), 0);  // the same sources give the same bytes
    // One added byte leaves the file in place but stale, which shows that the check looks at the
    // contents and not just at presence.
    std::ofstream(Asset("Atlas/Mini.png"), std::ios::binary | std::ios::app) << "x";
    EXPECT_EQ(Run("--check"), 1);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Run("--check"), 0);
    fs::remove(Asset("Atlas/Mini.json"));
    EXPECT_EQ(Run("--check"), 1);
    EXPECT_FALSE(fs::exists(Asset("Atlas/Mini.json"))) << "--check writes nothing";
}

TEST_F(ArtPipelineTest, SourcesThatBreakTheArtRulesAreRefused) {
    // Each row breaks one rule. In the last, the two sixes of the border add up to 12 on a sprite
    // of 10.
    const struct {
        const char* what;
        std::string svg;
    } cases[] = {
        {"text", Svg(10, 10, "", "<text x=\"0\" y=\"8\">A</text>")},
        {"an external picture", Svg(10, 10, "", "<image href=\"pic.png\" width=\"10\" height=\"10\"/>")},
        {"a filter", Svg(10, 10, "", "<filter id=\"f\"/><rect width=\"10\" height=\"10\" filter=\"url(#f)\"/>")},
        {"a size that is no whole number", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10.5\" height=\"10\" "
                                           "viewBox=\"0 0 10.5 10\"/>"},
        {"a viewBox unlike the size", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
                                      "viewBox=\"0 0 20 20\"/>"},
        {"a border wider than the sprite", Svg(10, 10, "data-border=\"6 0 6 0\"", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same source, so the tool meets one fault at a time.
        WriteSource("sprites/Bad/one.svg", c.svg);
        // Refused sources give 2, apart from the 1 that `--check` gives for stale outputs.
        EXPECT_EQ(Run(), 2);
        EXPECT_FALSE(fs::exists(Asset("Atlas/Bad.png")));
    }
}
