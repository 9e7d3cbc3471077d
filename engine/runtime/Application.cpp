// Application settings; the default data folder follows the XDG convention.
#include "engine/runtime/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// Keeps the process-wide settings in one function-local static that the Application accessors read
// and write. Configure supplies the folders and the headless flag; until then the data path is
// empty, and persistentDataPath returns it without touching the disk. ResetSettings copies the
// frame rate and sleep timeout from a fresh AppState and leaves the paths and flags alone.
struct AppState {
    std::string assets = "assets";
    std::string data;
    bool headless = true;
    bool playing = false;
    int targetFrameRate = -1;
    int sleepTimeout = -2;  // the system setting
};

AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; with neither variable usable the folder is
    // relative to the working directory.
    if (xdg && *xdg) return std::string(xdg) + "/drivingschool";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/drivingschool";
}
}  // namespace

void Application::ResetSettings() {
    const AppState defaults;
    State().targetFrameRate = defaults.targetFrameRate;
    State().sleepTimeout = defaults.sleepTimeout;
}

void Application::Configure(const std::string& assetsDir, const std::string& dataDir, bool headless) {
    AppState& st = State();
    st.assets = assetsDir;
    st.data = dataDir.empty() ? DefaultDataFolder() : dataDir;
    st.headless = headless;
}

const std::string& Application::persistentDataPath() {
    const std::string& path = State().data;
    std::error_code ec;
    // Checked on every call, so a folder removed during the run is created again. The error_code
    // overloads report failure without throwing; the path is returned even then, so callers must
    // expect that writing can fail.
    if (!path.empty() && !std::filesystem::exists(path, ec)) {
        std::filesystem::create_directories(path, ec);
        if (ec) Log::Warning("cannot create the data folder " + path + ": " + ec.message());
    }
    return path;
}

const std::string& Application::assetsPath() { return State().assets; }
bool Application::isPlaying() { return State().playing; }
bool Application::isHeadless() { return State().headless; }
void Application::SetPlaying(bool playing) { State().playing = playing; }
int Application::targetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
int Application::sleepTimeout() { return State().sleepTimeout; }
void Application::SetSleepTimeout(int value) { State().sleepTimeout = value; }

void Application::Quit() {
    if (Engine::HasInstance()) Engine::Instance().RequestQuit();
}

}  // namespace engine
