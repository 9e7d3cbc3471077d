// Whole-file reads for asset loaders: one open, one fstat for the size, reads into a buffer sized once.
#include "engine/resources/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Closes the descriptor on every way out.
struct OpenFile {
    int fd;
    explicit OpenFile(const char* path) : fd(::open(path, O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// Reads `fd` to its end into `text`, which starts one byte longer than the size fstat gave so that the
// read after the last finds the end; a file that grew while read grows the buffer. False on a read error.
bool ReadToEnd(int fd, std::string& text, size_t expected) {
    constexpr size_t kGrowth = 16 * 1024;
    text.resize(expected + 1);
    size_t filled = 0;
    for (;;) {
        if (filled == text.size()) text.resize(text.size() + kGrowth);
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    text.resize(filled);
    return true;
}

}  // namespace

bool AssetFile::Read(std::string& out, std::string* why) const {
    OpenFile file(filePath.c_str());
    if (file.fd < 0) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    const size_t expected =
        ::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) : 0;
    std::string text;
    text.reserve(expected + kReadSpare);
    if (!ReadToEnd(file.fd, text, expected)) {
        if (why) *why = "read error";
        return false;
    }
    if (text.capacity() - text.size() < kReadSpare) text.reserve(text.size() + kReadSpare);
    out = std::move(text);
    return true;
}

}  // namespace engine
