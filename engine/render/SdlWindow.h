// The program's window: portrait, sized so the design screen fits the desktop, showing the renderer's
// frame letterboxed at any window size. The mouse acts as the touch screen (its events are queued to
// PointerInput in frame pixels) and closing the window asks the engine to quit. SDL is loaded only
// for a window: the frame itself is drawn by the engine's software renderer.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class SoftRenderer;

class SdlWindow {
public:
    // Null, with the reason, when no window can be opened (no display, for instance).
    static std::unique_ptr<SdlWindow> Open(const std::string& title, glm::ivec2 framePixels, std::string& why);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Takes the window's pending events: pointer events into PointerInput, a close into a quit request.
    void PumpEvents(Engine& engine);
    // Shows the renderer's finished frame.
    void Present(const SoftRenderer& frame);

    // The window's size in screen pixels, as opened.
    glm::ivec2 windowSize() const { return windowSize_; }

    // The largest portrait size of `frame`'s aspect that fits in `desktop` (whole pixels, at least 1).
    static glm::ivec2 FitInside(glm::ivec2 frame, glm::ivec2 desktop);

private:
    struct State;
    explicit SdlWindow(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
    glm::ivec2 windowSize_{0};
};

}  // namespace engine
