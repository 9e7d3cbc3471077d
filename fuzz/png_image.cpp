// Fuzzes the PNG decoder of textures. The input is a PNG file, decoded as it is and again with each
// chunk's check made right, so that damaged image data, filters and sizes are reached past the CRCs.
// A decoded picture must have a size and four bytes a pixel.
#include <cstddef>
#include <cstdint>
#include <string>

#include <zlib.h>

#include "FuzzSupport.h"
#include "engine/texture/PngInflater.h"

using namespace fuzzsupport;

namespace {

uint32_t Big32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Every whole chunk's CRC rewritten to match its type and body.
std::string WithChunkChecksRight(std::string png) {
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Big32(png, at);
        if (length > png.size() - at - 12) break;
        const auto crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)));
        for (size_t i = 0; i < 4; ++i)
            png[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i) & 0xFF);
        at += 12 + length;
    }
    return png;
}

void Decode(const std::string& png) {
    engine::DecodedPng out;
    std::string why;
    if (engine::InflatePng(png, out, why) != engine::PngInflate::kDecoded) return;
    Require(out.width > 0 && out.height > 0, "a decoded picture has no size");
    Require(out.rgba.size() == static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4,
            "a decoded picture is not four bytes a pixel");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string png(reinterpret_cast<const char*>(data), size);
    Decode(png);
    Decode(WithChunkChecksRight(png));
    return 0;
}
