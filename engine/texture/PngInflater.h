// PNG pixel decoding of our own over libdeflate (or zlib), for the pictures the art tool writes (8 bits
// a channel, grey, grey and alpha, RGB, RGBA or a palette; not interlaced), so that drawing textures
// loads no picture library. Other PNGs are left to the picture library (engine-internal).
#pragma once

#include <string>
#include <string_view>

#include "engine/texture/PngDecoder.h"

namespace engine {

enum class PngInflate { kDecoded, kUnsupported, kDamaged };

// The pixels of `bytes` (a whole PNG file) into `out` as RGBA rows top first. kUnsupported for a PNG
// of a kind this decoder does not read (nothing is written); kDamaged, with the reason, for a file
// that is not a sound PNG.
PngInflate InflatePng(std::string_view bytes, DecodedPng& out, std::string& why);

}  // namespace engine
