// The WAV reader: walks the RIFF chunks with every size checked against what is left of the file.
#include "engine/audio/PcmSound.h"

#include <bit>
#include <cstring>

namespace engine {

namespace {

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

void CopySamples(std::span<const uint8_t> data, const Format& f, PcmSound& out) {
    const size_t bytesPerFrame = size_t(f.channels) * (f.bits / 8);
    const size_t count = (data.size() / bytesPerFrame) * f.channels;
    out.samples.resize(count);
    if (f.bits == 16 && std::endian::native == std::endian::little) {
        std::memcpy(out.samples.data(), data.data(), count * 2);  // the file's order is the machine's
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        out.samples[i] = f.bits == 16 ? static_cast<int16_t>(U16(&data[2 * i]))
                                      : static_cast<int16_t>((int(data[i]) - 128) << 8);
    }
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, PcmSound& out, std::string& why) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = 12;
    while (bytes.size() - at >= 8) {
        const uint8_t* head = bytes.data() + at;
        const uint32_t size = U32(head + 4);
        at += 8;
        if (size > bytes.size() - at) {
            why = "a chunk runs past the end of the file";
            return false;
        }
        std::span<const uint8_t> body = bytes.subspan(at, size);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            format = {U16(&body[0]), U16(&body[2]), U16(&body[14]), U32(&body[4])};
            if (!CheckFormat(format, why)) return false;
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat) {
                why = "sound data before its format";
                return false;
            }
            out.rate = static_cast<int>(format.rate);
            out.channels = format.channels;
            CopySamples(body, format, out);
            return true;
        }
        at += size + (size & 1u);  // chunks are padded to an even size
        if (at > bytes.size()) break;
    }
    why = haveFormat ? "no sound data" : "no format chunk";
    return false;
}

}  // namespace engine
