// Decoded sound: 16-bit samples, interleaved when there are two channels. Clips read their WAV file
// into one of these when they load, so playing a clip never decodes anything.
#pragma once

#include <cstdint>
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

// Reads a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, at 8000..192000 Hz. False, with the
// reason in `why`, for anything else or for a file whose chunks do not fit its size.
bool DecodeWav(std::span<const uint8_t> bytes, PcmSound& out, std::string& why);

}  // namespace engine
