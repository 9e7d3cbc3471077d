// Read-only private mappings through POSIX mmap.
#include "engine/resources/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Maps a whole file on construction and unmaps it on destruction; after a failure data_ stays
// null, which tells the destructor there is nothing to unmap.
MappedFile::MappedFile(const std::string& filePath) {
    const int fd = open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // mmap rejects a length of zero, so an empty file is left unmapped.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* at = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (at != MAP_FAILED) {
            data_ = at;
            size_ = static_cast<size_t>(info.st_size);
        }
    }
    close(fd);  // the mapping keeps the file's pages
}

MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

}  // namespace engine
