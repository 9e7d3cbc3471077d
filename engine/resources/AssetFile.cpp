// Whole-file reads for asset loaders.
#include "engine/resources/AssetFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What is left after the expected size (a file that grew while read), in chunks.
bool ReadRest(std::FILE* file, std::string& out) {
    char chunk[16 * 1024];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) out.append(chunk, got);
    return !std::ferror(file);
}

}  // namespace

bool AssetFile::Read(std::string& out, std::string* why) const {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(filePath.c_str(), "rb"));
    if (!file) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    std::error_code ec;
    const uintmax_t expected = std::filesystem::file_size(filePath, ec);
    std::string text;
    text.reserve((ec ? 0 : static_cast<size_t>(expected)) + kReadSpare);
    text.resize(ec ? 0 : static_cast<size_t>(expected));
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    if (std::ferror(file.get()) || !ReadRest(file.get(), text)) {
        if (why) *why = "read error";
        return false;
    }
    if (text.capacity() - text.size() < kReadSpare) text.reserve(text.size() + kReadSpare);
    out = std::move(text);
    return true;
}

}  // namespace engine
