// The drivingschool program: loads the first scene and runs the frame loop, headless with simulated
// clocks (--headless --frames N, optionally from --start-time) or in real time in a window, optionally
// replaying a touch script (--input) or recording the session (--record), and ends as an application quit.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ProgramOptions.h"
#include "app/SessionRun.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/TouchScript.h"
#include "engine/input/TouchScriptPlayer.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/SceneLoader.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Screen.h"
#include "engine/texture/Texture.h"
#include "framework/app/GameComponents.h"

namespace {

// Where frames go: nowhere (headless: no renderer, no frame walk), the software renderer's picture
// (headless screenshots, drawn once after the run) or that picture shown in a window.
struct Display {
    std::unique_ptr<engine::Renderer> renderer;
    engine::SoftRenderer* pixels = nullptr;  // the renderer, when it keeps pixels
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::FrameRenderer> frame;
};

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// The touch script of --input (an empty one without it), or nothing with every bad line printed.
std::optional<engine::TouchScript> LoadTouchScript(const ProgramOptions& opt) {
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

// False, with one line printed, when the window or the frame's picture cannot be made.
bool OpenDisplay(engine::Engine& eng, const ProgramOptions& opt, Display& display) {
    const glm::ivec2 pixels{engine::Screen::width(), engine::Screen::height()};
    std::string why;
    // Nothing looks at a headless frame without a screenshot, so none is drawn.
    if (opt.headless && opt.screenshot.empty()) return true;
    auto soft = engine::SoftRenderer::Create(pixels, why);
    if (!soft) {
        std::fprintf(stderr, "drivingschool: cannot make the frame: %s\n", why.c_str());
        return false;
    }
    display.pixels = soft.get();
    display.renderer = std::move(soft);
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

// A fixed-step window frame is paced at 30 a second but always steps 1/30 s, however late it runs.
void RunFrames(engine::Engine& eng, const ProgramOptions& opt, SessionRun& session, Display& display) {
    constexpr float kFixedStep = 1.0f / 30.0f;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const long long frames = session.frames();
    for (long long frame = 0; !gStop && !eng.quitRequested() && (frames < 0 || frame < frames); ++frame) {
        if (opt.headless) {
            eng.Step(kFixedStep);
            session.AfterFrame();
            continue;
        }
        int fps = engine::Application::targetFrameRate() > 0 ? engine::Application::targetFrameRate() : 30;
        if (session.fixedStep()) fps = 30;
        auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(due);
        auto now = Clock::now();
        float step = std::chrono::duration<float>(now - last).count();
        last = now;
        display.window->PumpEvents(eng);
        eng.Step(session.fixedStep() ? kFixedStep : (step > 0.25f ? 0.25f : step));
        session.AfterFrame();
        display.window->Present(*display.pixels);
    }
}

// Mixes the headless run's sound into --audio-out from the first frame on.
bool StartMix(const ProgramOptions& opt, engine::MixOutput& mix) {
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
    // Whole lines, so that what goes to stdout and stderr stays in order in one pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ProgramOptions opt;
    if (!ProgramOptions::Parse(argc, argv, opt)) {
        ProgramOptions::PrintUsage();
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
    SessionRun session(opt, *script);
    if (opt.startTime && !session.fixedStep()) {
        std::fprintf(stderr,
                     "drivingschool: --start-time needs --headless, --record or a recorded session (a window run "
                     "keeps the real clock)\n");
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::MixOutput mix;  // outlives the engine, whose audio backend writes into it
    engine::Engine eng(engine::EngineOptions{.assetsDir = opt.assetsDir,
                                             .dataDir = opt.dataDir,
                                             .headless = opt.headless,
                                             .simulatedClock = session.fixedStep()});
    if (!opt.audioOut.empty() && !StartMix(opt, mix)) return 1;
    engine::TouchScriptPlayer touches(std::move(*script));
    touches.Attach(eng);
    session.Begin(eng);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    // Where frames are drawn, pictures decode as they load, on helper threads, rather than at the first draw.
    engine::Texture::DecodeOnLoad(!(opt.headless && opt.screenshot.empty()));
    if (!engine::SceneLoader::Load("Scenes/" + opt.scene)) {
        std::fprintf(stderr, "drivingschool: cannot load the scene 'Scenes/%s' from %s\n", opt.scene.c_str(),
                     opt.assetsDir.c_str());
        return 1;
    }
    Display display;
    if (!OpenDisplay(eng, opt, display)) return 1;
    RunFrames(eng, opt, session, display);
    if (opt.headless && display.pixels) display.frame->DrawFrame();
    eng.NotifyQuit();
    const int sessionCode = session.End();  // the recording is kept even when the screenshot fails
    std::string why;
    if (!mix.Close(why)) {
        std::fprintf(stderr, "drivingschool: cannot write the sound %s: %s\n", opt.audioOut.c_str(), why.c_str());
        return 1;
    }
    if (!opt.screenshot.empty() && !display.pixels->SavePng(opt.screenshot, why)) {
        std::fprintf(stderr, "drivingschool: cannot write the screenshot %s: %s\n", opt.screenshot.c_str(), why.c_str());
        return 1;
    }
    return sessionCode;
}
