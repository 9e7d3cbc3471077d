// Buffered appending text writer over a POSIX descriptor; one reserved buffer, no allocation per line.
#include "engine/store/TextFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/store/Files.h"

namespace engine {

TextFileWriter::TextFileWriter(size_t bufferSize) : bufferSize_(bufferSize) { buffer_.reserve(bufferSize_); }

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Open(const std::string& path, bool append) {
    Close();
    const std::string parent = std::filesystem::path(path).parent_path().string();
    if (!parent.empty() && !files::EnsureDirectory(parent)) return false;
    // Non-blocking, so a FIFO in the file's place fails the open instead of waiting for a reader (and a
    // full pipe fails a write instead of stopping the game); files and devices behave as before.
    const int mode = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC);
    fd_ = ::open(path.c_str(), mode, 0644);
    if (fd_ < 0) {
        Log::Warning("text file: cannot open " + path + ": " + std::strerror(errno));
        return false;
    }

    path_ = path;
    failureReported_ = false;
    return true;
}

bool TextFileWriter::Write(std::string_view text) {
    bool ok = Append(text);
    if (autoFlush_) ok = Flush() && ok;
    return ok;
}

bool TextFileWriter::WriteLine(std::string_view text) {
    bool ok = Append(text);
    ok = Append("\n") && ok;
    if (autoFlush_) ok = Flush() && ok;
    return ok;
}

bool TextFileWriter::Flush() {
    if (!IsOpen()) return false;
    if (buffer_.empty()) return true;
    bool ok = files::WriteAll(fd_, buffer_);
    int error = errno;
    // Cleared before reporting: the warning may come back here through a log listener that writes
    // to this very file, and must find an empty buffer rather than the one being written.
    buffer_.clear();
    return ok ? Succeeded() : Failed(error);
}

bool TextFileWriter::Close() {
    if (!IsOpen()) return true;
    bool ok = Flush();
    if (::close(fd_) != 0) ok = Failed(errno);
    fd_ = -1;
    buffer_.clear();
    return ok;
}

bool TextFileWriter::Append(std::string_view text) {
    if (!IsOpen()) return false;
    bool ok = true;
    if (buffer_.size() + text.size() > bufferSize_) ok = Flush();
    if (text.size() < bufferSize_) {
        buffer_.append(text);
        return ok;
    }
    // Larger than the whole buffer: straight to the file, after what was buffered before it.
    if (files::WriteAll(fd_, text)) return Succeeded() && ok;
    return Failed(errno);
}

bool TextFileWriter::Succeeded() {
    failureReported_ = false;
    return true;
}

bool TextFileWriter::Failed(int error) {
    if (failureReported_) return false;
    failureReported_ = true;  // set first: the warning may re-enter through a log listener
    Log::Warning("text file: cannot write to " + path_ + ": " + std::strerror(error));
    return false;
}

}  // namespace engine
