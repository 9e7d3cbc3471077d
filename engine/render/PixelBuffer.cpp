// Pixel memory mapped straight from the system, aligned to huge pages.
#include "engine/render/PixelBuffer.h"

#include <utility>

#include <sys/mman.h>

namespace engine {

// Owns one anonymous mapping. mapped_ and mappedBytes_ are kept for munmap, while pixels_ is the
// first 2 MiB boundary inside it, so the two pointers may differ. Allocate frees the old mapping
// first and sets the fields only once mmap has succeeded.
PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept { *this = std::move(other); }

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    if (this == &other) return *this;
    // Leaves this object empty, so the swaps below leave other empty.
    Free();
    std::swap(pixels_, other.pixels_);
    std::swap(mapped_, other.mapped_);
    std::swap(mappedBytes_, other.mappedBytes_);
    std::swap(size_, other.size_);
    return *this;
}

bool PixelBuffer::Allocate(glm::ivec2 size) {
    Free();
    if (size.x <= 0 || size.y <= 0) return false;
    constexpr size_t kHuge = 2u << 20;
    const size_t bytes = static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4;
    // Rounds up to whole huge pages plus one spare for the alignment: 1920 x 1080 needs 8294400
    // bytes, four pages, so five are mapped.
    const size_t mapped = (bytes + 2 * kHuge - 1) / kHuge * kHuge;
    void* at = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return false;
    const auto address = reinterpret_cast<uintptr_t>(at);
    auto* aligned = reinterpret_cast<uint8_t*>((address + kHuge - 1) / kHuge * kHuge);
#ifdef MADV_HUGEPAGE
    madvise(aligned, mapped - kHuge, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(aligned, bytes, MADV_POPULATE_WRITE);  // faulted in at once rather than page by page
#endif
    mapped_ = at;
    mappedBytes_ = mapped;
    pixels_ = aligned;
    size_ = size;
    return true;
}

void PixelBuffer::Free() {
    if (mapped_) munmap(mapped_, mappedBytes_);
    mapped_ = nullptr;
    mappedBytes_ = 0;
    pixels_ = nullptr;
    size_ = {0, 0};
}

}  // namespace engine
