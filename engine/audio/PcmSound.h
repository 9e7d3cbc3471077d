// Decoded sound: 16-bit samples, interleaved when there are two channels, and the WAV reader. Clips
// check their WAV file's chunks as they load and decode its samples into one of these at the first ask.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct PcmSound {
    int rate = 0;      // frames per second
    int channels = 0;  // 1 or 2
    std::vector<int16_t> samples;

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
    // One frame as a mono value in -1..1 (the two channels averaged); `frame` must be below frames().
    float MonoAt(size_t frame) const {
        if (channels == 1) return samples[frame] / 32768.0f;
        return (samples[2 * frame] + samples[2 * frame + 1]) / 65536.0f;
    }
};

// Where a WAV file keeps its samples and how they are laid out, found from its chunk headers alone.
struct WavLayout {
    int rate = 0;
    int channels = 0;
    int bits = 0;           // 8 or 16
    size_t dataOffset = 0;  // of the "data" chunk's body, from the file's start
    size_t dataSize = 0;

    size_t frames() const { return channels > 0 ? dataSize / (size_t(channels) * size_t(bits / 8)) : 0; }
    // What PcmSound::seconds() answers once the samples are decoded.
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};

// Reads a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, at 8000..192000 Hz. False, with the
// reason in `why`, for anything else or for a file whose chunks do not fit its size.
bool DecodeWav(std::span<const uint8_t> bytes, PcmSound& out, std::string& why);

// The same checks as DecodeWav over a file of `fileSize` bytes read piecewise: `read(offset, out)`
// fills `out` from the file or answers false. Only chunk headers and the format are read.
using WavReadAt = std::function<bool(size_t offset, std::span<uint8_t> out)>;
bool ScanWav(size_t fileSize, const WavReadAt& read, WavLayout& out, std::string& why);
bool ScanWav(std::span<const uint8_t> bytes, WavLayout& out, std::string& why);

// The samples of `data`, the body of the data chunk `layout` describes.
void DecodeWavData(std::span<const uint8_t> data, const WavLayout& layout, PcmSound& out);

}  // namespace engine
