// PNG reading: the header check every build does, pixel decoding of our own for the usual kinds, and
// through SDL_image for the rest where the build has it. The picture library (with the codec libraries
// it needs) is opened at the first picture only it reads, not at start.
#include "engine/texture/PngDecoder.h"

#include "engine/texture/PngInflater.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#ifdef DS_HAVE_SDL_IMAGE
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#endif

namespace engine {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kSignatureSize = 8;
constexpr size_t kHeaderEnd = kSignatureSize + 8 + 8;  // chunk length and type, then width and height

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

bool ReadFile(const std::string& filePath, std::string& out, std::string& why) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

#ifdef DS_HAVE_SDL_IMAGE
using LoadTyped = decltype(&::IMG_LoadTyped_RW);

// Null, with the reason, when the library cannot be opened; it stays loaded once it is.
LoadTyped PictureLoader(std::string& why) {
    static LoadTyped load = nullptr;
    if (load) return load;
    void* handle = ::dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        why = error ? error : "cannot load SDL_image";
        return nullptr;
    }
    load = reinterpret_cast<LoadTyped>(::dlsym(handle, "IMG_LoadTyped_RW"));
    if (!load) {
        why = "SDL_image lacks IMG_LoadTyped_RW";
        ::dlclose(handle);
    }
    return load;
}

// One picture at a time: textures may decode on helper threads (Texture::DecodeOnLoad), and the
// library is opened once.
bool DecodePixels(const std::string& bytes, DecodedPng& out, std::string& why) {
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    const LoadTyped load = PictureLoader(why);
    if (!load) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? load(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        why = SDL_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = SDL_GetError();
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y),
                    src + static_cast<size_t>(rgba->pitch) * y, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
#endif

}  // namespace

bool CanDecodePngPixels() {
#if defined(DS_HAVE_SDL_IMAGE) || defined(DS_HAVE_LIBDEFLATE) || defined(DS_HAVE_ZLIB)
    return true;
#else
    return false;
#endif
}

bool ReadPngSize(std::string_view bytes, int32_t maxSize, int32_t& width, int32_t& height, std::string& why) {
    if (bytes.size() < kHeaderEnd || std::memcmp(bytes.data(), kSignature, kSignatureSize) != 0) {
        why = "not a PNG file";
        return false;
    }
    if (BigEndian32(bytes, kSignatureSize) != 13 || bytes.substr(kSignatureSize + 4, 4) != "IHDR") {
        why = "the PNG does not start with its header chunk";
        return false;
    }
    const uint32_t w = BigEndian32(bytes, kSignatureSize + 8);
    const uint32_t h = BigEndian32(bytes, kSignatureSize + 12);
    const auto limit = static_cast<uint32_t>(maxSize);
    if (w == 0 || h == 0 || w > limit || h > limit) {
        why = "size " + std::to_string(w) + " x " + std::to_string(h) + " outside 1.." +
              std::to_string(maxSize);
        return false;
    }
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

bool ReadPngFileSize(const std::string& filePath, int32_t maxSize, int32_t& width, int32_t& height,
                     std::string& why) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        why = "cannot open the file";
        return false;
    }
    char header[kHeaderEnd] = {};
    in.read(header, sizeof header);
    return ReadPngSize(std::string_view(header, static_cast<size_t>(in.gcount())), maxSize, width, height, why);
}

bool DecodePng(const std::string& filePath, int32_t maxSize, DecodedPng& out, std::string& why) {
    std::string bytes;
    if (!ReadFile(filePath, bytes, why)) return false;
    DecodedPng result;
    if (!ReadPngSize(bytes, maxSize, result.width, result.height, why)) return false;
    // The pictures the art tool writes decode here; the picture library only reads other kinds.
    switch (InflatePng(bytes, result, why)) {
        case PngInflate::kDecoded:
            out = std::move(result);
            return true;
        case PngInflate::kDamaged: return false;
        case PngInflate::kUnsupported: break;
    }
#ifdef DS_HAVE_SDL_IMAGE
    if (!DecodePixels(bytes, result, why)) return false;
#endif
    out = std::move(result);
    return true;
}

}  // namespace engine
