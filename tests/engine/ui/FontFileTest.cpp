// A font face reads its file once: every later size opens from the copy in memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/ui/Font.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Copies a system font into a temporary assets folder, opens it at one size, deletes the copy and
// then asks for other sizes and a bold style.
TEST(FontFileTest, SizesOpenedAfterTheFileIsGoneStillMeasure) {
    int index = 0;
    const std::string system = Font::FindSystemCjkFont(index);
    if (system.empty()) GTEST_SKIP() << "no font on this machine";
    testsupport::TempFolder assets, data;
    std::filesystem::create_directories(assets / "Fonts");
    // The extension is kept because the font is later asked for by its bare name.
    const std::string copy = assets / ("Fonts/Copy" + std::filesystem::path(system).extension().string());
    std::filesystem::copy_file(system, copy);
    Engine engine{EngineOptions{.assetsDir = assets.str(), .dataDir = data.str()}};

    Font& font = Font::Get("Copy");
    if (!font.measuresGlyphs()) GTEST_SKIP() << "this build measures with estimates";
    // This measurement opens the face, so it has to come before the file is removed.
    const float small = font.Advance(U'驾', 16, Font::kNormal);
    std::filesystem::remove(copy);

    const Font::Glyph* large = font.GlyphAt(U'驾', 40, Font::kNormal);
    ASSERT_NE(large, nullptr);
    EXPECT_GT(large->width, 20);
    ASSERT_NE(font.GlyphAt(U'驾', 16, Font::kBold), nullptr);
    // 40 / 16 is 2.5, so a factor of 2 leaves room for rounding.
    EXPECT_GT(font.Advance(U'驾', 40, Font::kNormal), 2.0f * small);
}

}  // namespace
}  // namespace engine
