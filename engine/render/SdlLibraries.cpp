// SDL2 is opened at its first use rather than when the program starts: it and the libraries it pulls
// in (display and sound stacks, some sixty) cost more to load than the rest of a headless start, and
// only a window, sound on a device and picture decoding need it (frames and screenshots are drawn by
// the engine's own renderer). The engine calls SDL by its own names; these definitions forward each
// call to the function the opened library has, looked up once.
#include <SDL.h>

#include "engine/runtime/SharedLibrary.h"

namespace {

// Hands each SDL call on through a function pointer that is fetched by name when that function is
// first called. Sdl holds the one library handle in a local static, so whichever forwarder runs
// first opens the library and the later ones share it. C++ initialises such statics once even when
// threads race to them. The pointers are kept for the rest of the run, so the handle has to stay
// open as long as SDL is called. A new forwarder needs three parts that agree: SDL's signature,
// the decltype and the name string.
engine::SharedLibrary& Sdl() {
    static engine::SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}

}  // namespace

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    // decltype takes the pointer type from the declaration in SDL.h, so the compiler checks the
    // call but not the name string; a misspelt name shows only at run time.
    static const auto real = Sdl().Get<decltype(&SDL_ConvertSurfaceFormat)>("SDL_ConvertSurfaceFormat");
    return real(src, pixel_format, flags);
}
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateRenderer)>("SDL_CreateRenderer");
    return real(window, index, flags);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
    return real(renderer, format, access, w, h);
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateWindow)>("SDL_CreateWindow");
    return real(title, x, y, w, h, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    // SDL frees a renderer's textures along with it, so a texture has to be destroyed before its
    // renderer or not at all.
    static const auto real = Sdl().Get<decltype(&SDL_DestroyRenderer)>("SDL_DestroyRenderer");
    real(renderer);
}
void SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto real = Sdl().Get<decltype(&SDL_DestroyTexture)>("SDL_DestroyTexture");
    real(texture);
}
void SDL_DestroyWindow(SDL_Window* window) {
    static const auto real = Sdl().Get<decltype(&SDL_DestroyWindow)>("SDL_DestroyWindow");
    real(window);
}
void SDL_FreeSurface(SDL_Surface* surface) {
    static const auto real = Sdl().Get<decltype(&SDL_FreeSurface)>("SDL_FreeSurface");
    real(surface);
}
const char* SDL_GetCurrentVideoDriver(void) {
    static const auto real = Sdl().Get<decltype(&SDL_GetCurrentVideoDriver)>("SDL_GetCurrentVideoDriver");
    return real();
}
int SDL_GetDisplayUsableBounds(int displayIndex, SDL_Rect* rect) {
    static const auto real = Sdl().Get<decltype(&SDL_GetDisplayUsableBounds)>("SDL_GetDisplayUsableBounds");
    return real(displayIndex, rect);
}
const char* SDL_GetError(void) {
    // SDL keeps its error message inside the library, so the question must go to the same opened
    // copy whose call failed; the shared handle sees to that.
    static const auto real = Sdl().Get<decltype(&SDL_GetError)>("SDL_GetError");
    return real();
}
const char* SDL_GetHint(const char* name) {
    static const auto real = Sdl().Get<decltype(&SDL_GetHint)>("SDL_GetHint");
    return real(name);
}
int SDL_InitSubSystem(Uint32 flags) {
    // SDL counts the starts of a subsystem, so a successful call is balanced by one
    // SDL_QuitSubSystem with the same flags.
    static const auto real = Sdl().Get<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
    return real(flags);
}
int SDL_LockSurface(SDL_Surface* surface) {
    static const auto real = Sdl().Get<decltype(&SDL_LockSurface)>("SDL_LockSurface");
    return real(surface);
}
int SDL_PollEvent(SDL_Event* event) {
    // Takes one event a call and answers 0 when the queue is empty, so a caller loops until it
    // gets 0.
    static const auto real = Sdl().Get<decltype(&SDL_PollEvent)>("SDL_PollEvent");
    return real(event);
}
void SDL_QuitSubSystem(Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_QuitSubSystem)>("SDL_QuitSubSystem");
    real(flags);
}
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
    // SDL reads `mem` in place without copying it, so the bytes must outlive the returned
    // SDL_RWops.
    static const auto real = Sdl().Get<decltype(&SDL_RWFromConstMem)>("SDL_RWFromConstMem");
    return real(mem, size);
}
SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
    static const auto real = Sdl().Get<decltype(&SDL_RWFromFile)>("SDL_RWFromFile");
    return real(file, mode);
}
int SDL_RenderClear(SDL_Renderer* renderer) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderClear)>("SDL_RenderClear");
    return real(renderer);
}
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                   const SDL_Rect* dstrect) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
    return real(renderer, texture, srcrect, dstrect);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
    real(renderer);
}
int SDL_RenderSetLogicalSize(SDL_Renderer* renderer, int w, int h) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderSetLogicalSize)>("SDL_RenderSetLogicalSize");
    return real(renderer, w, h);
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    // Hints are stored inside the library too, so SDL_GetHint sees this value only because both go
    // through one handle.
    static const auto real = Sdl().Get<decltype(&SDL_SetHint)>("SDL_SetHint");
    return real(name, value);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto real = Sdl().Get<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    return real(renderer, r, g, b, a);
}
void SDL_UnlockSurface(SDL_Surface* surface) {
    static const auto real = Sdl().Get<decltype(&SDL_UnlockSurface)>("SDL_UnlockSurface");
    real(surface);
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    // `pitch` is the length in bytes of a row in `pixels`: 256 for 64 RGBA pixels.
    static const auto real = Sdl().Get<decltype(&SDL_UpdateTexture)>("SDL_UpdateTexture");
    return real(texture, rect, pixels, pitch);
}
