// PNG reading for textures (engine-internal): pixels decoded by our own decoder (PngInflater) or,
// for the kinds it does not read, through SDL_image where the build has it; else the size from the
// file's header only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DecodedPng {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // empty when the build cannot decode pixels
};

// True when this build decodes pixels (libdeflate, zlib or SDL_image), false when it reads sizes only.
bool CanDecodePngPixels();

// False, with the reason in `why`, when the file cannot be read, is not a valid PNG, or is wider or
// higher than `maxSize` (checked from the header, before any pixel is decoded).
bool DecodePng(const std::string& filePath, int32_t maxSize, DecodedPng& out, std::string& why);

// The size from the header of the PNG file (only its first bytes are read); false, with the reason, as
// ReadPngSize, or when the file cannot be read.
bool ReadPngFileSize(const std::string& filePath, int32_t maxSize, int32_t& width, int32_t& height,
                     std::string& why);

// The size from a PNG signature and IHDR chunk; false, with the reason, for anything else or for a
// side of 0 or above `maxSize`.
bool ReadPngSize(std::string_view bytes, int32_t maxSize, int32_t& width, int32_t& height, std::string& why);

}  // namespace engine
