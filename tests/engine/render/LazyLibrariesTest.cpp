// The libraries behind windows and text open at their first use: a run that draws and measures nothing
// loads neither, and a drawn frame with text saved as a screenshot loads FreeType but no SDL.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SoftRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Font.h"
#include "support/TempFolder.h"

namespace {

using namespace engine;

bool Loaded(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

TEST(LazyLibrariesTest, AScreenshotWithTextLoadsFreeTypeAndNoSdl) {
    if (!std::ifstream("/proc/self/maps")) GTEST_SKIP() << "no /proc here";
    Engine engine;
    SceneObject::Create("Something");
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 30.0f);
    EXPECT_FALSE(Loaded("libSDL2"));
    EXPECT_FALSE(Loaded("libfreetype"));

    std::string why;
    auto renderer = SoftRenderer::Create({64, 32}, why);
    ASSERT_TRUE(renderer) << why;
    renderer->BeginFrame({64, 32}, Color{1, 0, 0, 1});
    Font& font = Font::Get();
    renderer->DrawText({"驾校", &font, 20, Font::kNormal, Color::White(), {2, 8}, nullptr});
    renderer->EndFrame();
    testsupport::TempFolder folder;
    ASSERT_TRUE(renderer->SavePng(folder.str() + "/shot.png", why)) << why;
    EXPECT_EQ(renderer->PixelAt(60, 30), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(Loaded("libSDL2")) << "drawing and saving a frame needs no SDL";
    if (font.measuresGlyphs()) {
        EXPECT_TRUE(Loaded("libfreetype"));
    }
}

}  // namespace
