// SDL2 and SDL_ttf are opened at their first use: frames that draw and measure nothing leave them
// unloaded, and the first renderer or text measurement opens them and works through them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Font.h"

namespace {

using namespace engine;

bool Loaded(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos) return true;
    return false;
}

TEST(SdlLibrariesTest, OpenAtTheFirstDrawOrMeasureAndNotBefore) {
    if (!std::ifstream("/proc/self/maps")) GTEST_SKIP() << "no /proc here";
    Engine engine;
    SceneObject::Create("Something");
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 30.0f);
    EXPECT_FALSE(Loaded("libSDL2-2.0.so"));
    EXPECT_FALSE(Loaded("libSDL2_ttf"));

    std::string why;
    auto renderer = SdlRenderer::Create({8, 8}, why);
    ASSERT_TRUE(renderer) << why;
    renderer->BeginFrame({8, 8}, Color{1, 0, 0, 1});
    renderer->EndFrame();
    EXPECT_EQ(renderer->PixelAt(3, 3), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(Loaded("libSDL2-2.0.so"));

    Font& font = Font::Get();
    if (font.filePath().empty()) GTEST_SKIP() << "no font on this machine";
    EXPECT_GT(font.Advance(U'驾', 20, Font::kNormal), 0.0f);
    if (font.measuresGlyphs()) {
        EXPECT_TRUE(Loaded("libSDL2_ttf"));
    }
}

}  // namespace
