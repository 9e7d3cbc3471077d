// Application-wide settings and paths: the persistent data folder, target frame rate, screen sleep,
// the play flag, and the quit request.
#pragma once

#include <string>

namespace engine {

class Application {
public:
    static const std::string& persistentDataPath();
    static const std::string& assetsPath();
    static bool isPlaying();
    static bool isHeadless();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Seconds before the screen dims; kNeverSleep keeps it on.
    static constexpr int kNeverSleep = -1;
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void Quit();

    // Called by the engine; the data folder is created on first use.
    static void Configure(const std::string& assetsDir, const std::string& dataDir, bool headless);
    static void SetPlaying(bool playing);
    // The frame rate and sleep settings back to the system's (a new run in the same process).
    static void ResetSettings();
};

}  // namespace engine
