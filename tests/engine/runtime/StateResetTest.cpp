// The process-wide state reset: added resets run once each, newest first, before the engine's own
// static services go back to a fresh process's values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SortingLayers.h"
#include "engine/host/HostBridge.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/StateReset.h"

using namespace engine;

namespace {
// Checks StateReset::ResetAll in two parts: the functions added by callers, whose runs are
// recorded in gRuns, and the engine's static settings. The second test changes those settings
// first, so that a reset that did nothing would be noticed.
std::vector<std::string> gRuns;
void First() {
    gRuns.push_back("first");
}
void Second() {
    gRuns.push_back("second");
}
}  // namespace

TEST(StateResetTest, AddedResetsRunOnceEachNewestFirst) {
    EXPECT_TRUE(StateReset::Add(&First));
    StateReset::Add(&Second);
    StateReset::Add(&First);  // kept once, in its first place
    gRuns.clear();
    StateReset::ResetAll();
    // First was added before Second, so newest first gives "second", "first". Had the repeated Add
    // moved First to the end, the order would be the other way round.
    EXPECT_EQ(gRuns, (std::vector<std::string>{"second", "first"}));
}

TEST(StateResetTest, TheEngineStaticServicesGoBackToTheirStartingValues) {
    const int defaultRate = Application::targetFrameRate();
    const int defaultSleep = Application::sleepTimeout();
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea(Rect{0, 80, 1080, 2200});
    SortingLayers::Register("Ground");
    Application::SetTargetFrameRate(30);
    Application::SetSleepTimeout(Application::kNeverSleep);
    HostBridge::Attach(nullptr);

    StateReset::ResetAll();
    EXPECT_EQ(Screen::width(), Screen::kDesignWidth);
    EXPECT_EQ(Screen::height(), Screen::kDesignHeight);
    // The safe area goes back to the full design height, not the 2200 set above.
    EXPECT_EQ(Screen::safeArea().height, static_cast<float>(Screen::kDesignHeight));
    // One layer remains after the reset, and it is not "Ground", whose lookup gives -1.
    EXPECT_EQ(SortingLayers::Count(), 1);
    EXPECT_EQ(SortingLayers::NameToId("Ground"), -1);
    EXPECT_EQ(Application::targetFrameRate(), defaultRate);
    EXPECT_EQ(Application::sleepTimeout(), defaultSleep);
    EXPECT_FALSE(HostBridge::IsPresent());
}
