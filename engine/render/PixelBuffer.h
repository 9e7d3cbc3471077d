// An RGBA picture the software renderer draws into: rows top first, four bytes a pixel, in fresh
// zeroed memory of its own (on huge pages where the system gives them: a frame is some megabytes, and
// faulting it in page by page costs more than drawing it).
#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>

namespace engine {

class PixelBuffer {
public:
    PixelBuffer() = default;
    ~PixelBuffer() { Free(); }
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;

    // Fresh transparent black pixels of that size; false (and empty) when the memory cannot be had.
    bool Allocate(glm::ivec2 size);
    void Free();

    bool empty() const { return pixels_ == nullptr; }
    uint8_t* pixels() { return pixels_; }
    const uint8_t* pixels() const { return pixels_; }
    glm::ivec2 size() const { return size_; }
    int pitch() const { return size_.x * 4; }

private:
    uint8_t* pixels_ = nullptr;
    void* mapped_ = nullptr;
    size_t mappedBytes_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
