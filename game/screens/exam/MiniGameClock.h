// The mini-games' clock: every frame counts as one step of the target frame rate, so a game plays the
// same frame by frame in a window (whose frame times jitter) and headless.
#pragma once

#include "engine/runtime/Application.h"

class MiniGameClock {
public:
    static constexpr int kDefaultFrameRate = 30;

    // Seconds of game time one frame stands for.
    static float FrameSeconds() {
        const int fps = engine::Application::targetFrameRate();
        return 1.0f / static_cast<float>(fps > 0 ? fps : kDefaultFrameRate);
    }
};
