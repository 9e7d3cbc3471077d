// A headless run draws only the frame its screenshot needs: the first screen stepped without drawing
// and drawn once at the end shows the same pixels as the same run drawn at every frame.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/render/FrameRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/texture/PngDecoder.h"
#include "framework/app/GameComponents.h"
#include "support/TempFolder.h"

namespace {

// Runs in a child process (the game's singletons start fresh in each): 90 frames of the first
// screen, then its screenshot. 0 when the picture was written.
int DrawFirstScreen(const std::string& data, const std::string& file, bool everyFrame) {
    engine::Engine engine{engine::EngineOptions{.assetsDir = DS_ASSETS_DIR, .dataDir = data}};
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    if (!engine::SceneLoader::Load("Scenes/Main")) return 2;
    std::string why;
    auto soft = engine::SoftRenderer::Create({engine::Screen::width(), engine::Screen::height()}, why);
    if (!soft) return 3;
    engine::FrameRenderer frame(*soft);
    if (everyFrame) frame.AttachTo(engine);
    for (int i = 0; i < 90; ++i) engine.Step(1.0f / 30.0f);
    if (!everyFrame) frame.DrawFrame();
    return soft->SavePng(file, why) ? 0 : 4;
}

int InChild(const std::string& data, const std::string& file, bool everyFrame) {
    const pid_t pid = fork();
    if (pid == 0) _exit(DrawFirstScreen(data, file, everyFrame));
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessDrawingTest, TheLastFrameAloneShowsWhatDrawingEveryFrameShows) {
    testsupport::TempFolder a, b;
    const std::string once = a.str() + "/once.png", every = b.str() + "/every.png";
    ASSERT_EQ(InChild(a.str(), once, false), 0);
    ASSERT_EQ(InChild(b.str(), every, true), 0);
    engine::DecodedPng drawnOnce, drawnEveryFrame;
    std::string why;
    ASSERT_TRUE(engine::DecodePng(once, 4096, drawnOnce, why)) << why;
    ASSERT_TRUE(engine::DecodePng(every, 4096, drawnEveryFrame, why)) << why;
    ASSERT_EQ(drawnOnce.width, 750);
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only (no SDL_image)";
    EXPECT_TRUE(drawnOnce.rgba == drawnEveryFrame.rgba);
}

}  // namespace
