// Writes RGBA pixels as a PNG file without any picture library: the screenshot path. Deflated by zlib
// at its fastest level, in bands of rows on up to four threads (flat interface pictures shrink well at
// it, in milliseconds), or in stored blocks in builds without zlib.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// `rgba`: `height` rows of `width` * 4 bytes, top row first, `stride` bytes apart. False, with the
// reason, when the size is not positive or the file cannot be written whole.
bool WritePng(const std::string& path, int32_t width, int32_t height, const uint8_t* rgba, size_t stride,
              std::string& why);

}  // namespace engine
