// SDL2, SDL_ttf and fontconfig are opened at their first use rather than when the program starts: they
// and the libraries they pull in (display, sound and font stacks, some sixty) cost more to load than
// the rest of a headless start, and a headless run that draws and measures nothing needs none of them.
// The engine calls them by their own names; these definitions forward each call to the function the
// opened library has, looked up once.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

#include <SDL.h>
#ifdef DS_HAVE_SDL_TTF
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#endif

namespace {

// A shared library opened at the first function asked of it. One that cannot be opened, or lacks a
// function, stops the program with one line: the build was made against it.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* file) : file_(file) {}

    template <class Fn>
    Fn Get(const char* name) {
        if (!handle_) handle_ = Open();
        void* fn = dlsym(handle_, name);
        if (!fn) Fail(name);
        return reinterpret_cast<Fn>(fn);
    }

private:
    void* Open() {
        void* handle = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
        if (!handle) Fail(nullptr);
        return handle;
    }
    [[noreturn]] void Fail(const char* name) {
        const char* error = dlerror();
        if (!error) error = "unknown error";
        if (name)
            std::fprintf(stderr, "engine: no function %s in %s: %s\n", name, file_, error);
        else
            std::fprintf(stderr, "engine: cannot open %s: %s\n", file_, error);
        std::abort();
    }

    const char* file_;
    void* handle_ = nullptr;
};

SharedLibrary& Sdl() {
    static SharedLibrary library("libSDL2-2.0.so.0");
    return library;
}

#ifdef DS_HAVE_SDL_TTF
SharedLibrary& Ttf() {
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    return library;
}

SharedLibrary& Fontconfig() {
    static SharedLibrary library("libfontconfig.so.1");
    return library;
}
#endif

}  // namespace

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 pixel_format, Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_ConvertSurfaceFormat)>("SDL_ConvertSurfaceFormat");
    return real(src, pixel_format, flags);
}
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
    static const auto real =
        Sdl().Get<decltype(&SDL_CreateRGBSurfaceWithFormatFrom)>("SDL_CreateRGBSurfaceWithFormatFrom");
    return real(pixels, width, height, depth, pitch, format);
}
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateRenderer)>("SDL_CreateRenderer");
    return real(window, index, flags);
}
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateSoftwareRenderer)>("SDL_CreateSoftwareRenderer");
    return real(surface);
}
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
    return real(renderer, format, access, w, h);
}
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static const auto real =
        Sdl().Get<decltype(&SDL_CreateTextureFromSurface)>("SDL_CreateTextureFromSurface");
    return real(renderer, surface);
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_CreateWindow)>("SDL_CreateWindow");
    return real(title, x, y, w, h, flags);
}
void SDL_DestroyRenderer(SDL_Renderer* renderer) {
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
    static const auto real = Sdl().Get<decltype(&SDL_GetError)>("SDL_GetError");
    return real();
}
const char* SDL_GetHint(const char* name) {
    static const auto real = Sdl().Get<decltype(&SDL_GetHint)>("SDL_GetHint");
    return real(name);
}
int SDL_InitSubSystem(Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
    return real(flags);
}
SDL_bool SDL_IntersectRect(const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result) {
    static const auto real = Sdl().Get<decltype(&SDL_IntersectRect)>("SDL_IntersectRect");
    return real(A, B, result);
}
int SDL_LockSurface(SDL_Surface* surface) {
    static const auto real = Sdl().Get<decltype(&SDL_LockSurface)>("SDL_LockSurface");
    return real(surface);
}
int SDL_PollEvent(SDL_Event* event) {
    static const auto real = Sdl().Get<decltype(&SDL_PollEvent)>("SDL_PollEvent");
    return real(event);
}
void SDL_QuitSubSystem(Uint32 flags) {
    static const auto real = Sdl().Get<decltype(&SDL_QuitSubSystem)>("SDL_QuitSubSystem");
    real(flags);
}
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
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
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                    const SDL_FRect* dstrect) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderCopyF)>("SDL_RenderCopyF");
    return real(renderer, texture, srcrect, dstrect);
}
int SDL_RenderFlush(SDL_Renderer* renderer) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderFlush)>("SDL_RenderFlush");
    return real(renderer);
}
int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                       int num_vertices, const int* indices, int num_indices) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderGeometry)>("SDL_RenderGeometry");
    return real(renderer, texture, vertices, num_vertices, indices, num_indices);
}
void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
    real(renderer);
}
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderSetClipRect)>("SDL_RenderSetClipRect");
    return real(renderer, rect);
}
int SDL_RenderSetLogicalSize(SDL_Renderer* renderer, int w, int h) {
    static const auto real = Sdl().Get<decltype(&SDL_RenderSetLogicalSize)>("SDL_RenderSetLogicalSize");
    return real(renderer, w, h);
}
SDL_bool SDL_SetHint(const char* name, const char* value) {
    static const auto real = Sdl().Get<decltype(&SDL_SetHint)>("SDL_SetHint");
    return real(name, value);
}
int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    static const auto real = Sdl().Get<decltype(&SDL_SetRenderDrawBlendMode)>("SDL_SetRenderDrawBlendMode");
    return real(renderer, blendMode);
}
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto real = Sdl().Get<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    return real(renderer, r, g, b, a);
}
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    static const auto real = Sdl().Get<decltype(&SDL_SetRenderTarget)>("SDL_SetRenderTarget");
    return real(renderer, texture);
}
int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    static const auto real = Sdl().Get<decltype(&SDL_SetTextureAlphaMod)>("SDL_SetTextureAlphaMod");
    return real(texture, alpha);
}
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    static const auto real = Sdl().Get<decltype(&SDL_SetTextureBlendMode)>("SDL_SetTextureBlendMode");
    return real(texture, blendMode);
}
int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    static const auto real = Sdl().Get<decltype(&SDL_SetTextureColorMod)>("SDL_SetTextureColorMod");
    return real(texture, r, g, b);
}
void SDL_UnlockSurface(SDL_Surface* surface) {
    static const auto real = Sdl().Get<decltype(&SDL_UnlockSurface)>("SDL_UnlockSurface");
    real(surface);
}
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static const auto real = Sdl().Get<decltype(&SDL_UpdateTexture)>("SDL_UpdateTexture");
    return real(texture, rect, pixels, pitch);
}
void SDL_LogMessageV(int category, SDL_LogPriority priority, const char* fmt, va_list ap) {
    static const auto real = Sdl().Get<decltype(&SDL_LogMessageV)>("SDL_LogMessageV");
    real(category, priority, fmt, ap);
}

void SDL_Log(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    SDL_LogMessageV(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, fmt, ap);
    va_end(ap);
}

#ifdef DS_HAVE_SDL_TTF
void TTF_CloseFont(TTF_Font* font) {
    static const auto real = Ttf().Get<decltype(&TTF_CloseFont)>("TTF_CloseFont");
    real(font);
}
int TTF_FontAscent(const TTF_Font* font) {
    static const auto real = Ttf().Get<decltype(&TTF_FontAscent)>("TTF_FontAscent");
    return real(font);
}
int TTF_FontLineSkip(const TTF_Font* font) {
    static const auto real = Ttf().Get<decltype(&TTF_FontLineSkip)>("TTF_FontLineSkip");
    return real(font);
}
int TTF_GetFontKerningSizeGlyphs32(TTF_Font* font, Uint32 previous_ch, Uint32 ch) {
    static const auto real =
        Ttf().Get<decltype(&TTF_GetFontKerningSizeGlyphs32)>("TTF_GetFontKerningSizeGlyphs32");
    return real(font, previous_ch, ch);
}
int TTF_GlyphMetrics32(TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance) {
    static const auto real = Ttf().Get<decltype(&TTF_GlyphMetrics32)>("TTF_GlyphMetrics32");
    return real(font, ch, minx, maxx, miny, maxy, advance);
}
int TTF_Init(void) {
    static const auto real = Ttf().Get<decltype(&TTF_Init)>("TTF_Init");
    return real();
}
TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
    static const auto real = Ttf().Get<decltype(&TTF_OpenFontIndex)>("TTF_OpenFontIndex");
    return real(file, ptsize, index);
}
TTF_Font* TTF_OpenFontIndexRW(SDL_RWops* src, int freesrc, int ptsize, long index) {
    static const auto real = Ttf().Get<decltype(&TTF_OpenFontIndexRW)>("TTF_OpenFontIndexRW");
    return real(src, freesrc, ptsize, index);
}
void TTF_Quit(void) {
    static const auto real = Ttf().Get<decltype(&TTF_Quit)>("TTF_Quit");
    real();
}
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
    static const auto real = Ttf().Get<decltype(&TTF_RenderUTF8_Blended)>("TTF_RenderUTF8_Blended");
    return real(font, text, fg);
}
void TTF_SetFontStyle(TTF_Font* font, int style) {
    static const auto real = Ttf().Get<decltype(&TTF_SetFontStyle)>("TTF_SetFontStyle");
    real(font, style);
}

FcBool FcCharSetHasChar(const FcCharSet* fcs, FcChar32 ucs4) {
    static const auto real = Fontconfig().Get<decltype(&FcCharSetHasChar)>("FcCharSetHasChar");
    return real(fcs, ucs4);
}
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
    static const auto real = Fontconfig().Get<decltype(&FcConfigSubstitute)>("FcConfigSubstitute");
    return real(config, p, kind);
}
void FcDefaultSubstitute(FcPattern* pattern) {
    static const auto real = Fontconfig().Get<decltype(&FcDefaultSubstitute)>("FcDefaultSubstitute");
    real(pattern);
}
void FcFini(void) {
    static const auto real = Fontconfig().Get<decltype(&FcFini)>("FcFini");
    real();
}
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
    static const auto real = Fontconfig().Get<decltype(&FcFontMatch)>("FcFontMatch");
    return real(config, p, result);
}
FcBool FcInit(void) {
    static const auto real = Fontconfig().Get<decltype(&FcInit)>("FcInit");
    return real();
}
FcPattern* FcNameParse(const FcChar8* name) {
    static const auto real = Fontconfig().Get<decltype(&FcNameParse)>("FcNameParse");
    return real(name);
}
void FcPatternDestroy(FcPattern* p) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternDestroy)>("FcPatternDestroy");
    real(p);
}
FcResult FcPatternGetCharSet(const FcPattern* p, const char* object, int n, FcCharSet** c) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternGetCharSet)>("FcPatternGetCharSet");
    return real(p, object, n, c);
}
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternGetInteger)>("FcPatternGetInteger");
    return real(p, object, n, i);
}
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
    static const auto real = Fontconfig().Get<decltype(&FcPatternGetString)>("FcPatternGetString");
    return real(p, object, n, s);
}
#endif
