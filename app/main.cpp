// The drivingschool program: loads the first scene and runs the frame loop, headless with simulated
// clocks (--headless --frames N, optionally from --start-time) or in real time in a window, optionally
// replaying a touch script (--input), and ends as an application quit.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/TouchScript.h"
#include "engine/input/TouchScriptPlayer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/text/PlainNumber.h"
#include "framework/app/GameComponents.h"

namespace {

// Bounds of the numeric options: far beyond any real run, small enough that every value works.
constexpr long long kMaxFrames = 100'000'000;         // about 38 days of play at 30 frames a second
constexpr long long kMaxStartTime = 253'402'300'799;  // 9999-12-31 23:59:59 UTC

struct Options {
    bool headless = false;
    long long frames = -1;  // -1: until quit
    std::optional<long long> startTime;  // seconds since the epoch; empty: the system's time
    std::string dataDir;
    std::string assetsDir = DS_ASSETS_DIR;
    std::string scene = "Main";
    std::string screenshot;  // empty: none
    std::optional<std::string> input;  // the touch script to replay; empty: none
    std::string audioOut;  // headless: the WAV file the sound is mixed into; empty: none
};

// Where frames go: nowhere (headless: no renderer, no frame walk), an offscreen surface (headless
// screenshots, drawn once after the run) or a window.
struct Display {
    std::unique_ptr<engine::Renderer> renderer;
    engine::SdlRenderer* pixels = nullptr;  // the renderer, when it keeps pixels
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::FrameRenderer> frame;
};

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

void Usage() {
    std::fprintf(
        stderr,
        "usage: drivingschool [--headless] [--frames N] [--start-time UNIX] [--data DIR] [--assets DIR]"
        " [--scene NAME] [--screenshot FILE] [--input FILE] [--audio-out FILE]\n");
}

// One numeric option's value, or false with one line printed.
bool ParseNumberOption(const char* name, const char* text, long long min, long long max, long long& out) {
    std::string why;
    if (engine::PlainNumber::ParseWhole(text, min, max, out, why)) return true;
    std::fprintf(stderr, "drivingschool: %s '%s' %s\n", name, text, why.c_str());
    return false;
}

std::string& TextOption(Options& opt, const std::string& arg) {
    if (arg == "--data") return opt.dataDir;
    if (arg == "--assets") return opt.assetsDir;
    if (arg == "--scene") return opt.scene;
    if (arg == "--audio-out") return opt.audioOut;
    return opt.screenshot;
}

bool ParseArgs(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "drivingschool: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            opt.headless = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v || !ParseNumberOption("--frames", v, 1, kMaxFrames, opt.frames)) return false;
        } else if (arg == "--start-time") {
            const char* v = value("--start-time");
            long long seconds = 0;
            if (!v || !ParseNumberOption("--start-time", v, 0, kMaxStartTime, seconds)) return false;
            opt.startTime = seconds;
        } else if (arg == "--input") {
            const char* v = value("--input");
            if (!v) return false;
            if (*v == '\0') {
                std::fprintf(stderr, "drivingschool: --input needs a file name\n");
                return false;
            }
            opt.input = v;
        } else if (arg == "--data" || arg == "--assets" || arg == "--scene" || arg == "--screenshot" ||
                   arg == "--audio-out") {
            const char* v = value(arg.c_str());
            if (!v) return false;
            TextOption(opt, arg) = v;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "drivingschool: unknown option '%s'\n", arg.c_str());
            return false;
        }
    }
    return true;
}

// The touch script of --input (an empty one without it), or nothing with every bad line printed.
std::optional<engine::TouchScript> LoadTouchScript(const Options& opt) {
    if (!opt.input) return engine::TouchScript{};
    std::vector<std::string> errors;
    std::optional<engine::TouchScript> script = engine::TouchScript::Load(*opt.input, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "drivingschool: %s\n", e.c_str());
    return script;
}

bool SceneNameIsSafe(const std::string& name) {
    return !name.empty() && name.find("..") == std::string::npos && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// False, with one line printed, when the window or the offscreen surface cannot be made.
bool OpenDisplay(engine::Engine& eng, const Options& opt, Display& display) {
    const glm::ivec2 pixels{engine::Screen::width(), engine::Screen::height()};
    std::string why;
    // Nothing looks at a headless frame without a screenshot, so none is drawn.
    if (opt.headless && opt.screenshot.empty()) return true;
    auto sdl = engine::SdlRenderer::Create(pixels, why);
    if (!sdl) {
        std::fprintf(stderr, "drivingschool: cannot make the frame surface: %s\n", why.c_str());
        return false;
    }
    display.pixels = sdl.get();
    display.renderer = std::move(sdl);
    if (!opt.headless) {
        display.window = engine::SdlWindow::Open("drivingschool", pixels, why);
        if (!display.window) {
            std::fprintf(stderr, "drivingschool: cannot open a window (%s); run with --headless\n", why.c_str());
            return false;
        }
        const glm::ivec2 shown = display.window->windowSize();
        std::printf("drivingschool: window open, %dx%d, showing the %dx%d frame\n", shown.x, shown.y, pixels.x, pixels.y);
    }
    display.frame = std::make_unique<engine::FrameRenderer>(*display.renderer);
    // A headless screenshot needs only the last frame's pixels: it is drawn once, after the run.
    if (!(opt.headless && display.pixels)) display.frame->AttachTo(eng);
    return true;
}

void RunFrames(engine::Engine& eng, const Options& opt, Display& display) {
    constexpr float kHeadlessStep = 1.0f / 30.0f;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long frame = 0; !gStop && !eng.quitRequested() && (opt.frames < 0 || frame < opt.frames); ++frame) {
        if (opt.headless) {
            eng.Step(kHeadlessStep);
            continue;
        }
        int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 30;
        auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(due);
        auto now = Clock::now();
        float step = std::chrono::duration<float>(now - last).count();
        last = now;
        display.window->PumpEvents(eng);
        eng.Step(step > 0.25f ? 0.25f : step);
        display.window->Present(*display.pixels);
    }
}

// Mixes the headless run's sound into --audio-out from the first frame on.
bool StartMix(const Options& opt, engine::MixOutput& mix) {
    std::string why;
    if (!mix.OpenFile(opt.audioOut, why)) {
        std::fprintf(stderr, "drivingschool: cannot create the sound file %s: %s\n", opt.audioOut.c_str(), why.c_str());
        return false;
    }
    auto* timing = dynamic_cast<engine::NullAudioBackend*>(&engine::AudioSystem::Backend());
    if (timing) timing->SetMixOutput(&mix);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        Usage();
        return 2;
    }
    if (opt.startTime && !opt.headless) {
        std::fprintf(stderr,
                     "drivingschool: --start-time needs --headless (a window run keeps the real clock)\n");
        return 2;
    }
    if (!opt.audioOut.empty() && !opt.headless) {
        std::fprintf(stderr, "drivingschool: --audio-out needs --headless (a window run plays to the device)\n");
        return 2;
    }
    if (!SceneNameIsSafe(opt.scene)) {
        std::fprintf(stderr, "drivingschool: invalid scene name '%s'\n", opt.scene.c_str());
        return 2;
    }
    std::optional<engine::TouchScript> script = LoadTouchScript(opt);
    if (!script) return 2;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::MixOutput mix;  // outlives the engine, whose audio backend writes into it
    engine::Engine eng(engine::EngineOptions{
        .assetsDir = opt.assetsDir, .dataDir = opt.dataDir, .headless = opt.headless, .simulatedClock = opt.headless});
    if (opt.startTime) eng.SetClock(std::make_unique<engine::SimulatedClock>(*opt.startTime * 1000));
    if (!opt.audioOut.empty() && !StartMix(opt, mix)) return 1;
    engine::TouchScriptPlayer touches(std::move(*script));
    touches.Attach(eng);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    if (!engine::SceneLoader::Load("Scenes/" + opt.scene)) {
        std::fprintf(stderr, "drivingschool: cannot load the scene 'Scenes/%s' from %s\n", opt.scene.c_str(),
                     opt.assetsDir.c_str());
        return 1;
    }
    Display display;
    if (!OpenDisplay(eng, opt, display)) return 1;
    RunFrames(eng, opt, display);
    if (opt.headless && display.pixels) display.frame->DrawFrame();
    eng.NotifyQuit();
    std::string why;
    if (!mix.Close(why)) {
        std::fprintf(stderr, "drivingschool: cannot write the sound %s: %s\n", opt.audioOut.c_str(), why.c_str());
        return 1;
    }
    if (!opt.screenshot.empty() && !display.pixels->SavePng(opt.screenshot, why)) {
        std::fprintf(stderr, "drivingschool: cannot write the screenshot %s: %s\n", opt.screenshot.c_str(), why.c_str());
        return 1;
    }
    return 0;
}
