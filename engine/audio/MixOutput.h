// The mix of a run without a sound device: the voices a backend plays, summed frame by frame into
// one mono stream of 16-bit samples at kRate, written as a WAV file or kept in memory (tests). It
// lets a headless run be listened to and measured.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace engine {

class MixOutput {
public:
    static constexpr int kRate = 22050;

    MixOutput() = default;
    ~MixOutput();
    MixOutput(const MixOutput&) = delete;
    MixOutput& operator=(const MixOutput&) = delete;

    // Streams into a new WAV file at `path`; false, with the reason, when it cannot be created.
    bool OpenFile(const std::string& path, std::string& why);
    // Finishes the file (its sizes are written last); false, with the reason, when writing failed.
    bool Close(std::string& why);

    // The samples of the next `seconds` of frame time, zeroed, for the backend to add its voices into.
    std::span<float> BeginFrame(double seconds);
    // Clamps the frame's samples and writes (or keeps) them.
    void EndFrame();

    // Everything mixed so far, when no file was opened.
    const std::vector<int16_t>& samples() const { return kept_; }
    int64_t sampleCount() const { return written_; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::vector<float> frame_;
    std::vector<int16_t> chunk_;
    std::vector<int16_t> kept_;
    double time_ = 0.0;
    int64_t written_ = 0;
};

}  // namespace engine
