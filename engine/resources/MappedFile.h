// A file mapped read-only into memory: its bytes are read from disk only where they are touched, so a
// large file of which little is used (a font face with thousands of glyphs) costs little to open.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class MappedFile {
public:
    MappedFile() = default;
    // The whole of `filePath`; empty (and false from valid()) when it cannot be opened or mapped, or
    // holds nothing. The mapping outlives the file's removal.
    explicit MappedFile(const std::string& filePath);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool valid() const { return data_ != nullptr; }
    const void* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
