// The window over SDL2: a streaming texture the size of the frame, shown through SDL's logical size
// (which letterboxes it and converts mouse positions back into frame pixels).
#include "engine/render/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <SDL.h>

#include "engine/render/SoftRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextInput.h"

namespace engine {

struct SdlWindow::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;
    glm::ivec2 framePixels{0};
    bool videoStarted = false;

    ~State() {
        if (frame) SDL_DestroyTexture(frame);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// SDL falls back to drivers that show nothing when there is no display; only a user who asks for one
// by name (SDL_VIDEODRIVER) gets it.
bool NoDisplayNamed() {
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER");
}

bool ShowsNothing(const char* driver) {
    const std::string_view name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return (name == "offscreen" || name == "dummy" || name.empty()) && !(asked && name == asked);
}

// Without a graphics device node GL can only be a software rasteriser, whose context costs far more to
// make than SDL's own software renderer needs to show a ready frame; with one, SDL's first choice.
bool HasGraphicsDevice() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

// The software renderer shows the window through SDL's window surface, which by default probes for
// an accelerated GL with a test context of its own; without a device that probe is all cost, so the
// plain shared-memory surface is asked for (a user's setting of either hint is kept).
Uint32 RendererFlags() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return 0;  // the user's choice, by name
    if (HasGraphicsDevice()) return 0;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_RENDERER_SOFTWARE;
}

// The editing keys an input field acts on; the characters themselves come as text events.
TextKey EditingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE: return TextKey::Backspace;
        case SDLK_DELETE: return TextKey::Delete;
        case SDLK_LEFT: return TextKey::Left;
        case SDLK_RIGHT: return TextKey::Right;
        case SDLK_HOME: return TextKey::Home;
        case SDLK_END: return TextKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return TextKey::Submit;
        default: return TextKey::None;
    }
}

}  // namespace

glm::ivec2 SdlWindow::FitInside(glm::ivec2 frame, glm::ivec2 desktop) {
    if (frame.x <= 0 || frame.y <= 0 || desktop.x <= 0 || desktop.y <= 0) return {std::max(1, frame.x), std::max(1, frame.y)};
    const double scale = std::min(static_cast<double>(desktop.x) / frame.x, static_cast<double>(desktop.y) / frame.y);
    return {std::max(1, static_cast<int>(std::floor(frame.x * scale))),
            std::max(1, static_cast<int>(std::floor(frame.y * scale)))};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, glm::ivec2 framePixels, std::string& why) {
    if (NoDisplayNamed()) {
        why = "no display";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    state->videoStarted = true;
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        why = "no display";
        return nullptr;
    }
    SDL_Rect usable{0, 0, framePixels.x, framePixels.y};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, framePixels.x, framePixels.y};
    // A little under the usable height, so the title bar and frame fit as well.
    const glm::ivec2 size = FitInside(framePixels, {usable.w, usable.h * 92 / 100});
    state->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state->window) state->renderer = SDL_CreateRenderer(state->window, -1, RendererFlags());
    if (state->renderer) {
        SDL_RenderSetLogicalSize(state->renderer, framePixels.x, framePixels.y);
        state->frame = SDL_CreateTexture(state->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                         framePixels.x, framePixels.y);
    }
    if (!state->frame) {
        why = SDL_GetError();
        return nullptr;
    }
    state->framePixels = framePixels;
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(state)));
    window->windowSize_ = size;
    return window;
}

SdlWindow::SdlWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
SdlWindow::~SdlWindow() = default;

void SdlWindow::PumpEvents(Engine& engine) {
    // Frame pixels are from the lower-left corner; SDL's from the upper-left.
    const auto toFrame = [this](int x, int y) {
        return glm::vec2(static_cast<float>(x), static_cast<float>(state_->framePixels.y - y));
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.RequestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                PointerInput::Queue(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                                    toFrame(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                PointerInput::Queue(PointerAction::Move, toFrame(e.motion.x, e.motion.y));
                break;
            case SDL_TEXTINPUT:
                TextInput::QueueText(e.text.text);
                break;
            case SDL_KEYDOWN:
                TextInput::QueueKey(EditingKey(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
}

void SdlWindow::Present(const SoftRenderer& frame) {
    if (!frame.pixels() || frame.size() != state_->framePixels) return;
    SDL_UpdateTexture(state_->frame, nullptr, frame.pixels(), frame.pitch());
    SDL_SetRenderDrawColor(state_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(state_->renderer);
    SDL_RenderCopy(state_->renderer, state_->frame, nullptr, nullptr);
    SDL_RenderPresent(state_->renderer);
}

}  // namespace engine
