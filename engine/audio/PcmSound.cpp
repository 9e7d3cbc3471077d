// The WAV reader: walks the RIFF chunks with every size checked against what is left of the file.
#include "engine/audio/PcmSound.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// Finds the sample data of a WAV file and turns it into 16-bit samples. ScanWav walks the chunks
// through a read callback, so the layout can be learned without loading the sound, and
// DecodeWavData later converts the bytes that layout points to. DecodeWav does both for a file
// held in memory. A failed scan returns false with a reason in why and leaves the layout
// untouched.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
    uint16_t tag = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
};

bool CheckFormat(const Format& f, std::string& why) {
    if (f.tag != 1) {
        why = "not PCM (format tag " + std::to_string(f.tag) + ")";
    } else if (f.channels != 1 && f.channels != 2) {
        why = std::to_string(f.channels) + " channels (1 or 2 are played)";
    } else if (f.bits != 8 && f.bits != 16) {
        why = std::to_string(f.bits) + "-bit samples (8 or 16 are played)";
    } else if (f.rate < 8000 || f.rate > 192000) {
        why = "a rate of " + std::to_string(f.rate) + " Hz";
    } else {
        return true;
    }
    return false;
}

bool Fail(std::string& why, const char* what) {
    why = what;
    return false;
}

}  // namespace

bool ScanWav(size_t fileSize, const WavReadAt& read, WavLayout& out, std::string& why) {
    uint8_t head[16];
    // The size test comes first; it also ensures that the subtraction in the loop below starts
    // with at no greater than fileSize.
    if (fileSize < 12 || !read(0, std::span(head, 12)) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return Fail(why, "not a RIFF WAVE file");
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (fileSize - at >= 8) {
        if (!read(at, std::span(head, 8))) return Fail(why, "cannot be read");
        const uint32_t size = U32(head + 4);
        const bool isFormat = std::memcmp(head, "fmt ", 4) == 0, isData = std::memcmp(head, "data", 4) == 0;
        at += 8;
        // Compares with what is left instead of adding to at, so a huge size cannot wrap around.
        if (size > fileSize - at) return Fail(why, "a chunk runs past the end of the file");
        // Longer format chunks are accepted; only their first 16 bytes are read and the rest is
        // skipped by size.
        if (isFormat && size >= 16) {
            if (!read(at, std::span(head, 16))) return Fail(why, "cannot be read");
            // Fields are given in the order of Format, not of the file: tag at byte 0, channels at
            // 2, bits at 14, rate at 4.
            format = {U16(&head[0]), U16(&head[2]), U16(&head[14]), U32(&head[4])};
            if (!CheckFormat(format, why)) return false;
            haveFormat = true;
        } else if (isData) {
            if (!haveFormat) return Fail(why, "sound data before its format");
            out = {.rate = static_cast<int>(format.rate), .channels = format.channels, .bits = format.bits,
                   .dataOffset = at, .dataSize = size};
            // Ends at the first data chunk, so nothing after it is examined.
            return true;
        }
        // A chunk of 5 bytes moves on by 6, one of 6 bytes by 6.
        at += size + (size & 1u);  // chunks are padded to an even size
        // An odd last chunk without its padding byte puts at one past the end, where fileSize - at
        // would wrap to a huge number.
        if (at > fileSize) break;
    }
    return Fail(why, haveFormat ? "no sound data" : "no format chunk");
}

bool ScanWav(std::span<const uint8_t> bytes, WavLayout& out, std::string& why) {
    return ScanWav(
        bytes.size(),
        [bytes](size_t offset, std::span<uint8_t> to) {
            // The offset is tested first so that the subtraction cannot wrap.
            if (offset > bytes.size() || to.size() > bytes.size() - offset) return false;
            std::memcpy(to.data(), bytes.data() + offset, to.size());
            return true;
        },
        out, why);
}

void DecodeWavData(std::span<const uint8_t> data, const WavLayout& layout, PcmSound& out) {
    const size_t count = layout.frames() * size_t(layout.channels);
    out.rate = layout.rate;
    out.channels = layout.channels;
    // The smaller of the two counts wins, so data shorter than the layout promises gives fewer
    // samples and no read past its end.
    out.samples.resize(std::min(count, data.size() / size_t(layout.bits / 8)));
    if (layout.bits == 16 && std::endian::native == std::endian::little) {
        std::memcpy(out.samples.data(), data.data(), out.samples.size() * 2);  // the file's order is the machine's
        return;
    }
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // 8-bit samples are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
        // 32512.
        out.samples[i] = layout.bits == 16 ? static_cast<int16_t>(U16(&data[2 * i]))
                                           : static_cast<int16_t>((int(data[i]) - 128) << 8);
    }
}

bool DecodeWav(std::span<const uint8_t> bytes, PcmSound& out, std::string& why) {
    WavLayout layout;
    if (!ScanWav(bytes, layout, why)) return false;
    // The range lies within bytes because ScanWav checked the chunk's size against the file.
    DecodeWavData(bytes.subspan(layout.dataOffset, layout.dataSize), layout, out);
    return true;
}

}  // namespace engine
