// The program's pictures: headless screenshots through the offscreen surface, the window under a
// virtual display drawing the same pictures, and a window that cannot open without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/texture/PngDecoder.h"
#include "support/TempFolder.h"
#include "ProgramRun.h"

namespace {

using programtest::RunGame;
using programtest::RunResult;

uint32_t PixelAt(const engine::DecodedPng& png, size_t i) {
    return static_cast<uint32_t>(png.rgba[i]) << 24 | static_cast<uint32_t>(png.rgba[i + 1]) << 16 |
           static_cast<uint32_t>(png.rgba[i + 2]) << 8 | png.rgba[i + 3];
}

size_t DistinctColours(const engine::DecodedPng& png) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < png.rgba.size(); i += 4) colours.insert(PixelAt(png, i));
    return colours.size();
}

// The share of the pixels (0..1) taken by the most frequent colour: 1 for one flat fill.
double LargestColourShare(const engine::DecodedPng& png) {
    std::map<uint32_t, size_t> counts;
    size_t largest = 0;
    for (size_t i = 0; i + 3 < png.rgba.size(); i += 4) largest = std::max(largest, ++counts[PixelAt(png, i)]);
    const size_t pixels = png.rgba.size() / 4;
    return pixels == 0 ? 1.0 : static_cast<double>(largest) / static_cast<double>(pixels);
}

// Runs the program (with `runner` in front, `extra` options after the common ones) and decodes its
// screenshot; fails the test when either step fails.
void Screenshot(const std::string& runner, const std::string& extra, const std::string& file, RunResult& run,
                engine::DecodedPng& png) {
    testsupport::TempFolder data;
    run = RunGame("--frames 30 --screenshot " + file + " --data " + data.str() + " " + extra, 300, runner);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string why;
    ASSERT_TRUE(engine::DecodePng(file, 4096, png, why)) << why;
}

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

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
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only (no SDL_image)";
    // Not blank: the first screen's background, title and the rest give far more than a handful of
    // colours (the title's smoothed edges alone do), and no single colour fills the screen.
    EXPECT_GT(DistinctColours(png), 8u);
    EXPECT_LT(LargestColourShare(png), 0.95);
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

// After 60 frames the frame-by-frame marker is back in the middle of its track; the buttons sit at the
// bottom and the texts above them, all on the scene's own backdrop.
TEST(ScreenshotTest, TheDeveloperScreenShowsItsMarkersButtonsAndLabels) {
    testsupport::TempFolder data;
    const std::string file = data.str() + "/developer.png";
    const RunResult r =
        RunGame("--headless --frames 60 --scene TestScreen --screenshot " + file + " --data " + data.str());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::DecodedPng png;
    std::string why;
    ASSERT_TRUE(engine::DecodePng(file, 4096, png, why)) << why;
    ASSERT_EQ(png.width, 750);
    if (!engine::CanDecodePngPixels()) GTEST_SKIP() << "this build reads PNG sizes only (no SDL_image)";
    const auto at = [&](size_t x, size_t yFromTop) { return PixelAt(png, (yFromTop * png.width + x) * 4); };
    EXPECT_EQ(at(700, 600), 0x26323CFFu);   // backdrop
    EXPECT_EQ(at(375, 467), 0xE0524AFFu);   // the frame-by-frame marker, 200 above the middle
    EXPECT_EQ(at(65, 1259), 0x3C7DD9FFu);   // the first button, left of its label
    EXPECT_EQ(at(685, 1259), 0xD98B3CFFu);  // the second, right of its label
    EXPECT_GT(DistinctColours(png), 8u);    // the labels' smoothed glyphs
}

TEST(ScreenshotTest, AnUnwritableScreenshotFailsWithOneLine) {
    testsupport::TempFolder data;
    const RunResult r = RunGame("--headless --frames 2 --screenshot " + data.str() + "/no/such/dir/x.png --data " +
                                data.str());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;
}

// The window only shows the frame the software renderer drew into its offscreen surface, and the
// screenshot is that surface in both runs; so for a scene whose look does not depend on frame time the
// pixels are the same bit for bit, and any difference is a fault of the window path (or a scene that
// draws by the wall clock). Hence no tolerance.
TEST(ScreenshotTest, UnderAVirtualDisplayTheWindowDrawsWhatTheHeadlessRunDraws) {
    if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    // The timeout bounds the run, so a virtual display that never comes up fails the test instead of
    // hanging it. In sanitizer builds the desktop-bus and display libraries SDL loads for a window keep
    // allocations to the end of the process, which the leak checker reports through frames it cannot
    // name (so no suppression can match them): leak checking is off for the window run only and stays
    // on for the headless runs of the same scenes. Builds without sanitizers ignore the setting.
    const std::string xvfb =
        "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 "
        "timeout 300 xvfb-run -a -s '-screen 0 1280x1024x24'";
    struct Case {
        const char* name;
        std::string options;
    };
    // Run one after the other: xvfb-run -a can pick the same display for servers started at once.
    // Not the first screen: the title's start button pulses by the frame time, which differs between
    // the two runs.
    const Case cases[] = {
        {"fixture", "--assets " + std::string(DS_FIXTURES_DIR) + "/render --scene RenderCheck"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder pictures;
        RunResult headlessRun, windowRun;
        engine::DecodedPng headless, windowed;
        Screenshot("", "--headless " + c.options, pictures.str() + "/headless.png", headlessRun, headless);
        Screenshot(xvfb, c.options, pictures.str() + "/window.png", windowRun, windowed);
        if (HasFatalFailure()) return;
        EXPECT_NE(windowRun.output.find("drivingschool: window open"), std::string::npos) << windowRun.output;
        EXPECT_EQ(headlessRun.output.find("window open"), std::string::npos) << headlessRun.output;
        ASSERT_EQ(windowed.width, headless.width);
        ASSERT_EQ(windowed.height, headless.height);
        if (!engine::CanDecodePngPixels()) continue;
        size_t differing = 0;
        for (size_t i = 0; i + 3 < headless.rgba.size(); i += 4) differing += PixelAt(headless, i) != PixelAt(windowed, i);
        EXPECT_EQ(differing, 0u) << "of " << headless.rgba.size() / 4 << " pixels";
    }
}

TEST(ScreenshotTest, WithoutADisplayTheWindowRefusesToOpenAndTheProgramFails) {
    testsupport::TempFolder data;
    const RunResult r =
        RunGame("--frames 2 --data " + data.str(), 60, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("drivingschool: cannot open a window"), std::string::npos) << r.output;
}

}  // namespace
