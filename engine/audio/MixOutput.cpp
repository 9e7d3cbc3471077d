// Mix frames to 16-bit samples; the WAV header is written with zero sizes and patched at Close.
#include "engine/audio/MixOutput.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Collects mono audio frame by frame and stores it as 16-bit samples, in a file or in memory. Each
// frame runs from BeginFrame, which hands out a zeroed float buffer, through the caller's
// additions to EndFrame, which converts and stores it. Write failures are remembered in failed_
// and reported by Close, which also rewrites the header once the amount of data is known.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// A 44-byte header of mono 16-bit PCM with `dataBytes` of samples.
void WavHeader(uint8_t (&h)[44], uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);
    Put16(h + 22, 1);
    Put32(h + 24, MixOutput::kRate);
    Put32(h + 28, MixOutput::kRate * 2);
    Put16(h + 32, 2);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

MixOutput::~MixOutput() {
    std::string ignored;
    Close(ignored);
}

bool MixOutput::OpenFile(const std::string& path, std::string& why) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        why = std::strerror(errno);
        return false;
    }
    uint8_t header[44];
    WavHeader(header, 0);
    failed_ = std::fwrite(header, 1, sizeof header, file_) != sizeof header;
    return true;
}

bool MixOutput::Close(std::string& why) {
    if (!file_) return true;
    const uint32_t bytes = static_cast<uint32_t>(std::min<int64_t>(written_ * 2, 0xFFFFFFF0));
    uint8_t header[44];
    WavHeader(header, bytes);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        failed_ = true;
    }
    // fclose stands first so that it runs even after an earlier failure; buffered data may also
    // fail only here.
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
    if (failed_) why = "the sound file could not be written in full";
    return !failed_;
}

std::span<float> MixOutput::BeginFrame(double seconds) {
    const double end = time_ + (std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0);
    // Rounds the running totals, not each step, so fractions never add up to drift. Steps of 0.012
    // s are 264.6 samples each and give 265, 264, 265.
    const auto count = static_cast<size_t>(std::llround(end * kRate) - std::llround(time_ * kRate));
    time_ = end;
    frame_.assign(count, 0.0f);  // the buffers keep their capacity: no allocation once warmed up
    return frame_;
}

void MixOutput::EndFrame() {
    chunk_.resize(frame_.size());
    for (size_t i = 0; i < frame_.size(); ++i) {
        // Clamped before scaling, since summed voices can pass 1.0 and would not fit 16 bits; 0.5
        // becomes 16384.
        chunk_[i] = static_cast<int16_t>(std::lround(std::clamp(frame_[i], -1.0f, 1.0f) * 32767.0f));
    }
    written_ += static_cast<int64_t>(chunk_.size());
    if (file_) {
        failed_ = std::fwrite(chunk_.data(), sizeof(int16_t), chunk_.size(), file_) != chunk_.size() || failed_;
    } else {
        kept_.insert(kept_.end(), chunk_.begin(), chunk_.end());
    }
}

}  // namespace engine
