// The program's pictures: headless screenshots through the offscreen surface, and a window that
// cannot open without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/texture/PngDecoder.h"
#include "support/TempFolder.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGame(const std::string& args, const std::string& env = {}) {
    RunResult r;
    const std::string cmd = env + " " + std::string(DS_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.output += buf;
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

size_t DistinctColours(const engine::DecodedPng& png) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < png.rgba.size(); i += 4) {
        colours.insert(static_cast<uint32_t>(png.rgba[i]) << 24 | static_cast<uint32_t>(png.rgba[i + 1]) << 16 |
                       static_cast<uint32_t>(png.rgba[i + 2]) << 8 | png.rgba[i + 3]);
    }
    return colours.size();
}

TEST(ScreenshotTest, HeadlessRunWritesTheFirstScreenAsAPngOfTheDesignSize) {
    testsupport::TempFolder data;
    const std::string file = data.str() + "/first.png";
    const RunResult r = RunGame("--headless --frames 30 --screenshot " + file + " --data " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::DecodedPng png;
    std::string why;
    ASSERT_TRUE(engine::DecodePng(file, 4096, png, why)) << why;
    EXPECT_EQ(png.width, 750);
    EXPECT_EQ(png.height, 1334);
}

TEST(ScreenshotTest, AScreenWithAPanelAPlaceholderAndATextIsNotBlank) {
    testsupport::TempFolder data;
    const std::string file = data.str() + "/panel.png";
    const RunResult r = RunGame("--headless --frames 30 --assets " + std::string(DS_FIXTURES_DIR) +
                                "/render --scene RenderCheck --screenshot " + file + " --data " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::DecodedPng png;
    std::string why;
    ASSERT_TRUE(engine::DecodePng(file, 4096, png, why)) << why;
    EXPECT_EQ(png.width, 750);
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only (no SDL_image)";
    // The background, the panel and the sprite placeholder at least.
    EXPECT_GE(DistinctColours(png), 3u);
}

TEST(ScreenshotTest, AnUnwritableScreenshotFailsWithOneLine) {
    testsupport::TempFolder data;
    const RunResult r = RunGame("--headless --frames 2 --screenshot " + data.str() + "/no/such/dir/x.png --data " +
                                data.str());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;
}

TEST(ScreenshotTest, WithoutADisplayTheWindowRefusesToOpenAndTheProgramFails) {
    testsupport::TempFolder data;
    const RunResult r =
        RunGame("--frames 2 --data " + data.str(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("drivingschool: cannot open a window"), std::string::npos) << r.output;
}

}  // namespace
